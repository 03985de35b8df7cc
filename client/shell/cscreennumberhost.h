#pragma once

// What a menu or tool bar button asks of the main window about the screens:
// how many there are, and showing or hiding a screen's number overlay while an
// "open in screen" entry is hovered. The main window implements it; the
// buttons live below it and know it only through this interface.
class CScreenNumberHost
{
public:
    virtual ~CScreenNumberHost();

    virtual int screensCount() const = 0;
    virtual void showScreenNumber(int screen) = 0;
    virtual void hideScreenNumber(int screen) = 0;

    // While a screen's entry of a menu is hovered: the number shown so far
    // (-1 none) is hidden and that screen's shown; returns the screen.
    int switchScreenNumber(int shown, int screen);
};
