#pragma once
#include <QDateTime>
#include <QWidget>

class QTimer;

// Translucent square near a screen's top right corner showing the screen's
// number (index + 1), so the operator sees which physical screen is which.
// Shown for a while, then faded out.
class CScreenWidget : public QWidget
{
    Q_OBJECT
public:
    // parent: the desktop's widget of the screen, which makes the overlay a
    // top-level window on that screen.
    CScreenWidget(QWidget *parent, int screen);

    // Fully opaque and held for 3 seconds from now (again on every call).
    void beginShow();
    // Ends the hold now; the fade starts at the next tick.
    void beginHide();
    // Fully transparent and hidden at once.
    void deactivate();

public slots:
    void onTimout();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int screenIndex;
    double opacity;
    QTimer *timer;
    QDateTime hideTime;
};
