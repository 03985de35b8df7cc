/*
 * Combines a video picture, a shade over it and a time text into one card. The text and the
 * picture change independently: setMoment touches the text, while requestMoment and show handle
 * the shade, comparing against the moment of the last picture shown.
 */
#include "cvideopreview.h"

#include "cvideoview.h"

#include <QSGSimpleRectNode>
#include <QTextLayout>
#include <QtQuick/private/qquickrectangle_p.h>
#include <QtQuick/private/qquicktextnode_p.h>

namespace {

const char timeFormat[] = "hh:mm:ss";

} // namespace

CVideoPreview::CVideoPreview(QQuickItem *parent)
    : QQuickItem(parent)
    , view(new CVideoView(this))
    , shade(new QQuickRectangle(this))
    , layout(new QTextLayout(QStringLiteral("00:00:00")))
{
    setFlag(ItemHasContents);
    setPosition(QPointF(0, -80));
    setSize(QSizeF(140, 115));
    view->setPosition(QPointF(5, 5));
    // The card of 140 by 115 leaves the picture 130 by 95; the shade then copies this geometry, so
    // the view has to be sized first.
    view->setSize(QSizeF(width() - 10, height() - 20));
    shade->setPosition(view->position());
    shade->setSize(view->size());
    shade->setColor(QColor(0, 0, 0, 100));
    QFont font;
    font.setWeight(75);
    font.setPixelSize(7);
    layout->setFont(font);
    layout->setCacheEnabled(true);
}

CVideoPreview::~CVideoPreview()
{
    // A text layout is not a QObject, so no parent frees it.
    delete layout;
}

void CVideoPreview::setTimeline(CVideoPlayerTimeline *value)
{
    if (value == m_timeline)
        return;
    m_timeline = value;
    emit timelineChanged();
}

void CVideoPreview::setMoment(const QTime &value)
{
    if (value == m_moment)
        return;
    m_moment = value;
    layout->setText(value.toString(QLatin1String(timeFormat)));
    update();
}

void CVideoPreview::requestMoment(const QDateTime &value)
{
    // The distance counts in both directions, and exactly 10000 ms is still unshaded. Before the
    // first picture the shown moment is in the year 2000, so a request for a present day shades
    // the card.
    shaded = qAbs(shown.msecsTo(value)) > 10000;
    shade->setVisible(shaded);
}

void CVideoPreview::show(const unsigned char *frame, int width, int height, const QDateTime &value)
{
    view->viewFrame(frame, width, height);
    shown = value;
    shaded = false;
    shade->setVisible(false);
}

QString CVideoPreview::text() const
{
    return layout->text();
}

QSGNode *CVideoPreview::updatePaintNode(QSGNode *old, UpdatePaintNodeData *data)
{
    Q_UNUSED(data)
    delete old;
    auto *root = new QSGSimpleRectNode(QRectF(2, 2, width() - 4, height() - 4), QColor(0, 0, 0, 150));
    layout->beginLayout();
    layout->createLine();
    layout->endLayout();
    auto *text = new QQuickTextNode(this);
    text->addTextLayout(QPointF(55, 102), layout, QColor(QStringLiteral("#FFFFFF")));
    root->appendChildNode(text);
    return root;
}
