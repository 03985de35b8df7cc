/*
 * Adds rectangle and text nodes to a parent node, which then owns them.
 */
#include "schedulepainting.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QQuickWindow>
#include <QSGSimpleRectNode>
#include <QSGSimpleTextureNode>

void appendRectangle(QSGNode *parent, const QRectF &rect, const QColor &color)
{
    parent->appendChildNode(new QSGSimpleRectNode(rect, color));
}

void appendText(QSGNode *parent, QQuickWindow *window, const QString &text, const QFont &font, const QColor &color,
    const QPointF &topLeft)
{
    // The texture is created by the window, so no text can be drawn before the item has one.
    if (!window || text.isEmpty())
        return;
    const QFontMetrics metrics(font);
    const QSize size(qMax(1, metrics.horizontalAdvance(text) + 1), qMax(1, metrics.height()));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels until it is filled.
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is turned into a texture.
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(color);
        // drawText takes the baseline, so the ascent moves the text's top to the image's top.
        painter.drawText(QPointF(0, metrics.ascent()), text);
    }
    auto *node = new QSGSimpleTextureNode;
    node->setTexture(window->createTextureFromImage(image));
    node->setOwnsTexture(true);
    node->setRect(QRectF(topLeft, QSizeF(size)));
    parent->appendChildNode(node);
}

QFont scheduleFont(int pixelSize, bool bold)
{
    QFont font;
    font.setPixelSize(pixelSize);
    if (bold)
        font.setWeight(75);
    return font;
}
