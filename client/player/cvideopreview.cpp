#include "cvideopreview.h"

#include "cvideoview.h"

CVideoPreview::CVideoPreview(QQuickItem *parent)
    : QQuickItem(parent)
    , view(new CVideoView(this))
{
    setPosition(QPointF(0, -80));
    setSize(QSizeF(140, 115));
    view->setPosition(QPointF(5, 5));
    view->setSize(QSizeF(130, 95));
}

void CVideoPreview::setMoment(const QTime &value)
{
    if (value == m_moment)
        return;
    m_moment = value;
    update();
}

void CVideoPreview::requestMoment(const QDateTime &value)
{
    shaded = qAbs(shown.msecsTo(value)) > 10000;
}

void CVideoPreview::show(const unsigned char *frame, int width, int height, const QDateTime &value)
{
    view->viewFrame(frame, width, height);
    shown = value;
    shaded = false;
}
