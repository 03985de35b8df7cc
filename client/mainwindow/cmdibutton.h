#pragma once
#include <QWidget>

class FMain;
class QAction;
class QMenu;
class QToolButton;

// One page of a document area in its window tool bar: the page's title, which
// brings the page to the front, and a close cross. Its context menu closes
// this page, every other page or all of them, and moves the page to another
// screen, showing that screen's number while the entry is hovered.
class CMdiButton : public QWidget
{
    Q_OBJECT
public:
    CMdiButton(QWidget *parent, WId window, const QString &caption);

    void setForm(FMain *form) { this->form = form; }
    void setScreen(int screen) { this->screen = screen; }
    // Shows the caption and sizes the title to it.
    void update();

    WId window() const { return windowId; }
    QString caption() const { return captionText; }
    bool isCurrent() const { return current; }

    // The context menu as it is shown (the caller owns it) and what picking
    // one of its entries does.
    QMenu *createMenu() const;
    void dispatch(QAction *action);

signals:
    void needActivate(WId window);
    void needClose(WId window);
    void needCloseNoneCurrent(WId window);
    void needCloseAll();
    void updated();
    void needMoveToScreen(WId window, int screen);

public slots:
    void onActivated(WId window);
    void onActionHovered(QAction *action);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private slots:
    void onSelect();
    void onClose();

private:
    FMain *form = nullptr;
    int screen = 0;
    bool current = false;
    WId windowId = 0;
    QString captionText;
    QToolButton *selector = nullptr;
    QToolButton *closer = nullptr;
    int hoveredScreen = -1;
};
