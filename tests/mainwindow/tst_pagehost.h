#pragma once
#include <QObject>

// Pages in the document areas of the screens: where openDialog puts them,
// what moving keeps, what closing releases, and areas of lost screens.
class TestPageHost : public QObject
{
    Q_OBJECT
private slots:
    void pageHasItsContext();
    void openOnScreenZeroAndAnother();
    void negativeScreenMeansScreenZero();
    void moveKeepsPageAndProperties();
    void moveToNegativeScreenKeepsPage();
    void closingReleasesPageAndProvider();
    void lostScreensMovePagesToScreenZero();
    void lostScreenWithoutPages();
    void screenNumbersOfPresentScreens();
};
