/*
 * Draws a translucent dark cover with a centred caption over its whole area. The caption is laid
 * out once in the constructor, and updatePaintNode() only places it by the item's current size.
 */
#include "cgraphicplayerdecorator.h"

#include <QFont>
#include <QGuiApplication>
#include <QSGSimpleRectNode>
#include <QTextLayout>
#include <QtQuick/private/qquicktextnode_p.h>

CGraphicPlayerDecorator::CGraphicPlayerDecorator(QQuickItem *parent)
    : QQuickItem(parent)
    , layout(std::make_unique<QTextLayout>(tr("NO VIDEO")))
{
    setFlag(ItemHasContents, true);
    QFont font = QGuiApplication::font();
    font.setWeight(75);
    font.setPixelSize(12);
    layout->setFont(font);
    // The single line must be finished by endLayout() before its bounds are read.
    layout->beginLayout();
    layout->createLine();
    layout->endLayout();
}

CGraphicPlayerDecorator::~CGraphicPlayerDecorator() = default;

QString CGraphicPlayerDecorator::text() const
{
    return layout->text();
}

QRectF CGraphicPlayerDecorator::textRect() const
{
    const QRectF bounds = layout->boundingRect();
    // Centres the caption: an item 200 wide with a text 60 wide gives x 70.
    return QRectF(width() / 2 - bounds.width() / 2, height() / 2 - bounds.height() / 2, bounds.width(),
        bounds.height());
}

QSGNode *CGraphicPlayerDecorator::updatePaintNode(QSGNode *old, UpdatePaintNodeData *data)
{
    // The node tree is rebuilt at each call; deleting the old root also frees the text node it
    // owns.
    Q_UNUSED(data)
    delete old;
    auto *root = new QSGSimpleRectNode(QRectF(0, 0, width(), height()), QColor(0, 0, 0, 180));
    auto *text = new QQuickTextNode(this);
    text->addTextLayout(textRect().topLeft(), layout.get(), QColor(255, 255, 255, 150));
    // A child node is drawn after its parent, so the text lies on the cover.
    root->appendChildNode(text);
    return root;
}
