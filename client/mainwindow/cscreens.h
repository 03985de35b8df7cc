#pragma once
#include <QObject>
#include <QRect>

class QWidget;

// What the main window needs to know of the operator's screens: how many there
// are, where each one lies, how a top-level window is put on one, and when
// their number changes. The desktop's own screens stand behind the real one
// (CDesktopScreens); a test puts screens of its own in their place.
class CScreens : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    virtual int count() const = 0;
    // The screen's geometry in global coordinates; empty for an index that
    // is no screen.
    virtual QRect geometry(int screen) const = 0;
    // Makes a top-level widget a window of that screen (before it is shown).
    virtual void place(QWidget *window, int screen) const = 0;

signals:
    void countChanged();
};
