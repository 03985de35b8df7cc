/*
 * Creates text nodes and badge items through Qt Quick's private headers, which carry no
 * compatibility promise, so a Qt upgrade has to be checked here first.
 */
#include "quickprivate.h"

#include <QFont>
#include <QGuiApplication>
#include <QtQuick/private/qquickrectangle_p.h>
#include <QtQuick/private/qquicktext_p.h>
#include <QtQuick/private/qquicktextnode_p.h>

QSGNode *createLayoutTextNode(QQuickItem *owner, QTextLayout *layout, const QPointF &origin, const QColor &colour)
{
    // The owner is the item the text is drawn for, not a parent node; the node still has to be put
    // into the scene graph.
    auto *node = new QQuickTextNode(owner);
    node->addTextLayout(origin, layout, colour, QQuickText::Normal);
    return node;
}

QQuickItem *createBadgeRectangle(QQuickItem *parent, const QRectF &geometry)
{
    auto *rectangle = new QQuickRectangle(parent);
    rectangle->setRadius(7);
    // Alpha 0 keeps the fill invisible even once the item is shown, until another colour is set.
    rectangle->setColor(QColor(255, 255, 255, 0));
    rectangle->setPosition(geometry.topLeft());
    rectangle->setSize(geometry.size());
    rectangle->setVisible(false);
    return rectangle;
}

QQuickItem *createBadgeText(QQuickItem *parent, const QRectF &geometry)
{
    auto *text = new QQuickText(parent);
    QFont font = QGuiApplication::font();
    // A pixel size keeps the text the same height whatever the application font's point size.
    font.setPixelSize(8);
    font.setBold(true);
    text->setFont(font);
    text->setColor(Qt::white);
    text->setHAlign(QQuickText::AlignHCenter);
    text->setVAlign(QQuickText::AlignVCenter);
    text->setRenderType(QQuickText::NativeRendering);
    text->setPosition(geometry.topLeft());
    text->setSize(geometry.size());
    text->setVisible(false);
    return text;
}
