/*
 * Paints a screen's number and fades it by one repeating timer that runs for the widget's whole
 * life. beginShow and beginHide mainly move `hideTime`; each tick compares the clock with it and,
 * once it has passed, lowers the opacity a step or hides the widget.
 */
#include "cscreenwidget.h"

#include "transientfade.h"

#include <QPainter>
#include <QPainterPath>
#include <QTimer>

namespace {
constexpr int side = 100;
constexpr int holdSeconds = 3;
} // namespace

CScreenWidget::CScreenWidget(QWidget *parent, int screen)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      screenIndex(screen), opacity(0), timer(new QTimer(this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(side, side);
    setWindowOpacity(opacity);

    timer->setInterval(TransientFade::tickMs);
    connect(timer, &QTimer::timeout, this, &CScreenWidget::onTimout);
    timer->start();

    hideTime = QDateTime::currentDateTime();
    hide();
}

void CScreenWidget::beginShow()
{
    hideTime = QDateTime::currentDateTime().addSecs(holdSeconds);
    // A call during a fade brings the overlay back to full opacity.
    if (opacity < 1)
        opacity = 1;
    setWindowOpacity(opacity);
    show();
}

void CScreenWidget::beginHide()
{
    // The opacity is left alone, so the overlay still fades instead of vanishing.
    hideTime = QDateTime::currentDateTime();
}

void CScreenWidget::deactivate()
{
    opacity = 0;
    setWindowOpacity(opacity);
    hide();
}

void CScreenWidget::onTimout()
{
    // The timer also ticks while the overlay is hidden; such ticks end here.
    if (!isVisible())
        return;
    // Still held: beginShow put hideTime 3 seconds ahead.
    if (QDateTime::currentDateTime() < hideTime)
        return;
    if (!TransientFade::isOver(opacity)) {
        opacity = TransientFade::next(opacity);
        setWindowOpacity(opacity);
    } else {
        deactivate();
    }
    update();
}

void CScreenWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    const QRect square(0, 0, side, side);
    QPainterPath path;
    path.addRoundedRect(square, 10, 10);
    painter.fillPath(path, QColor(69, 90, 100, 150));

    QFont font; // the application's default family
    font.setWeight(75);
    font.setPixelSize(70);
    painter.setFont(font);
    painter.setPen(QColor(255, 255, 255));
    painter.drawText(square, Qt::AlignCenter, QString::number(screenIndex + 1));
}
