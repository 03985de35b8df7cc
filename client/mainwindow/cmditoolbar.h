#pragma once
#include <QMap>
#include <QWidget>

class CMdiButton;
class FMain;
class QHBoxLayout;
class QMdiArea;
class QMdiSubWindow;
class QScrollArea;
class QTimer;
class QToolButton;

// The window tool bar of a document area, in place of the area's hidden tab
// bar: one button per page (sub-window) in creation order, the current one
// marked. Closing a page makes the page after it current (or the last one
// left); moving a page hands it to the main window for another screen. Two
// flip buttons scroll the row while held when it is wider than the bar.
class CMdiToolBar : public QWidget
{
    Q_OBJECT
public:
    CMdiToolBar(QWidget *parent, QMdiArea *area = nullptr);

    void setForm(FMain *form) { this->form = form; }
    void setScreen(int screen) { this->screen = screen; }
    // Sets the area and rebuilds the row.
    void setArea(QMdiArea *area);
    // Rebuilds the row from the area's sub-windows.
    void update();

    // The button of each sub-window, by its window id.
    QMap<WId, CMdiButton *> buttonsMap() const { return buttons; }
    int totalWidth() const { return buttonsWidth; }

signals:
    void activate(WId window);

public slots:
    void updateBackground();
    void onActivated(WId window);
    void onClosed(WId window);
    void onClosedNoneCurrent(WId window);
    void onClosedAll();
    void onNeedMoveToScreen(WId window, int screen);
    void onLeftFlipPressed();
    void onLeftFlipReleased();
    void onRightFlipPressed();
    void onRightFlipReleased();
    void onTimeout();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void activateSuccessor(QMdiSubWindow *window);
    // Closes a sub-window and drops its button.
    void dropWindow(QMdiSubWindow *window);
    // After a close or move: the first sub-window after the index, or else
    // the last one left, becomes current.
    void activateAfter(int index);
    void finishRemoval();
    void updateFlips();
    QToolButton *createFlip(const char *name, const QString &icon);

    FMain *form = nullptr;
    int screen = 0;
    QMdiArea *area = nullptr;
    QTimer *timer = nullptr;
    QWidget *row = nullptr;
    QHBoxLayout *rowLayout = nullptr;
    QScrollArea *scrollArea = nullptr;
    QToolButton *leftFlip = nullptr;
    QToolButton *rightFlip = nullptr;
    QMap<WId, CMdiButton *> buttons;
    int step = 10;
    int buttonsWidth = 0;
};
