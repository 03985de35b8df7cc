/*
 * Draws a short text in a rounded box, painted into an image and shown as a texture. A new text
 * schedules a repaint, which replaces the whole node.
 */
#include "cvideodayreferencedescriptor.h"

#include <QImage>
#include <QPainter>
#include <QQuickWindow>
#include <QSGSimpleTextureNode>

#include "schedulepainting.h"

CVideoDayReferenceDescriptor::CVideoDayReferenceDescriptor(QQuickItem *parent)
    : QQuickItem(parent)
    , font(scheduleFont(8, true))
{
    setFlag(ItemHasContents, true);
    // Half of this width is the 20 px offset by which CVideoDayScheduleInterval centres a label
    // over its edge.
    setSize(QSizeF(40, 16));
}

void CVideoDayReferenceDescriptor::setText(const QString &text)
{
    if (text == shown)
        return;
    shown = text;
    emit textChanged();
    update();
}

QSGNode *CVideoDayReferenceDescriptor::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    delete oldNode;
    if (!window() || width() < 1 || height() < 1)
        return nullptr;
    QImage image(QSize(int(width()), int(height())), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the image is handed over as a texture.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QColor("#E0E0E0"));
        painter.setBrush(QColor("#FFFFFF"));
        // The half pixel offset centres the 1 px outline on whole pixels, which keeps it sharp.
        painter.drawRoundedRect(QRectF(0.5, 0.5, width() - 1, height() - 1), 5, 5);
        painter.setFont(font);
        painter.setPen(QColor("#AFAFAF"));
        // drawText() takes the baseline, so adding the ascent puts the top of the text 3 px down.
        painter.drawText(QPointF(7, 3 + QFontMetrics(font).ascent()), shown);
    }
    auto *node = new QSGSimpleTextureNode;
    node->setTexture(window()->createTextureFromImage(image));
    node->setOwnsTexture(true);
    node->setRect(QRectF(0, 0, width(), height()));
    return node;
}
