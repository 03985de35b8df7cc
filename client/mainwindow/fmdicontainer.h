#pragma once
#include <QWidget>

class CMdiToolBar;
class FMain;
class QMdiArea;
class QVBoxLayout;

// The document area of one screen: the window tool bar above a tabbed area
// whose own tabs are collapsed. Screen 0's lives inside the main window;
// every other screen's is a top-level window on that screen titled with the
// screen's number. Keeps its position, size and maximised state in the
// group "<screen>_dialog" of the settings store.
class FMdiContainer : public QWidget
{
    Q_OBJECT
public:
    FMdiContainer(QWidget *parent, FMain *form, int screen);

    QMdiArea *area() const { return mdiArea; }
    CMdiToolBar *toolBar() const { return mdiToolBar; }
    int screen() const { return screenIndex; }

protected:
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void restoreGeometry();

    FMain *form;
    int screenIndex;
    QVBoxLayout *verticalLayout = nullptr;
    CMdiToolBar *mdiToolBar = nullptr;
    QMdiArea *mdiArea = nullptr;
};
