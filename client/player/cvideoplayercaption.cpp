/*
 * Sizes a one-line caption to its text and keeps it anchored to the player's right edge. A change
 * of text or of the close button goes through resize(), which measures the font and ends up
 * calling updatePosition(); when only the player's width changes, updatePosition() alone is
 * enough.
 */
#include "cvideoplayercaption.h"

#include "cvideoplayer.h"
#include "cvideoplayerbutton.h"

#include <QFontMetricsF>
#include <QtQuick/private/qquickrectangle_p.h>
#include <QtQuick/private/qquicktext_p.h>

namespace {
const QString placeholder = QStringLiteral("<...>");
}

CVideoPlayerCaption::CVideoPlayerCaption(CVideoPlayer *owner)
    : QQuickItem(owner)
    , player(owner)
{
    font.setPixelSize(9);
    field = new QQuickRectangle(this);
    field->setColor(QColor(0, 0, 0, 200));
    field->setRadius(3);
    label = new QQuickText(this);
    label->setFont(font);
    label->setText(placeholder);
    label->setColor(QColor(255, 255, 255, 255));
    label->setPosition(QPointF(3, 3));
    label->setRenderType(QQuickText::QtRendering);
    button = new CVideoPlayerButton(this);
    button->setIcon(QStringLiteral("qrc:/Images/Icons/White/clear.svg"));
    button->setVisible(false);
    button->setAntialiasing(true);
    connect(button, &CVideoPlayerButton::clicked, this, &CVideoPlayerCaption::onClosed);
    // Runs after the field, label and button exist, because resize() touches the field and the
    // button.
    resize(QFontMetricsF(font).horizontalAdvance(placeholder));
    setY(6);
    updatePosition();
}

QString CVideoPlayerCaption::text() const
{
    return label->text();
}

void CVideoPlayerCaption::setText(const QString &value)
{
    // An empty caption is replaced before the comparison, so setting an empty text on a new
    // caption changes nothing, and text() then returns the placeholder.
    const QString shown = value.isEmpty() ? placeholder : value;
    if (shown == label->text())
        return;
    label->setText(shown);
    resize(QFontMetricsF(font).horizontalAdvance(shown));
    update();
}

bool CVideoPlayerCaption::isClosable() const
{
    // The button's visibility is the closable state; there is no separate flag.
    return button->isVisible();
}

void CVideoPlayerCaption::setClosable(bool value)
{
    if (value == button->isVisible())
        return;
    button->setVisible(value);
    resize(QFontMetricsF(font).horizontalAdvance(label->text()));
}

// Height from the font's line, width from the text's advance (and the close
// button when shown); the caption stays 6 px from the player's right edge.
void CVideoPlayerCaption::resize(qreal advance)
{
    // With a font line of 11 px, h is 17 and the button is 15 px square. A text 40 px wide then
    // gives a width of 46, or 61 with the button, which sits at x = 61 - 17 + 1 = 45 and leaves 1
    // px at the right.
    const qreal h = QFontMetricsF(font).height() + 6;
    setHeight(h);
    setWidth(advance + 6 + (button->isVisible() ? button->width() : 0));
    // Has to follow setWidth(), since the x position is counted back from the caption's own width.
    updatePosition();
    button->setPosition(QPointF(width() - h + 1, 1));
    button->setSize(QSizeF(h - 2, h - 2));
    button->setIconSize(int(h - 2), int(h - 2));
    field->setPosition(QPointF(0, 0));
    field->setSize(size());
}

void CVideoPlayerCaption::updatePosition()
{
    const qreal parentWidth = parentItem() ? parentItem()->width() : 0;
    setX(parentWidth - width() - 6);
    setY(6);
}

void CVideoPlayerCaption::onClosed()
{
    if (player)
        player->close();
}
