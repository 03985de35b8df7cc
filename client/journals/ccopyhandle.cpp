/*
 * Draws a small copy icon for an info cell and triggers the cell's copy on press. The mouse
 * handlers set the pressed flag and request a repaint, and updatePaintNode rebuilds its child
 * nodes from that flag. The texture is made in the first paint that needs it, then kept until the
 * destructor hands it over for release.
 */
#include "ccopyhandle.h"

#include "ccellicon.h"
#include "celementsicon.h"
#include "ceventinfodelegate.h"
#include "journalslog.h"

#include <QMouseEvent>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGRectangleNode>
#include <QSGTransformNode>
#include <QSGTexture>

#include <cmath>

CCopyHandle::CCopyHandle(CEventInfoDelegate *cell)
    : QQuickItem(cell)
    , cell(cell)
{
    setAcceptedMouseButtons(Qt::LeftButton);
    // Without this flag Qt Quick would not call updatePaintNode.
    setFlag(ItemHasContents, true);
}

CCopyHandle::~CCopyHandle()
{
    // The image nodes do not own the texture, so it must be released here, and later rather than
    // at once, since a node may still refer to it.
    if (texture)
        releaseTexturesLater(window(), { texture });
}

void CCopyHandle::makeTexture()
{
    const QImage source(QStringLiteral(":/Images/Icons/Controls/copy.svg"));
    if (source.isNull()) {
        qCDebug(lcJournals) << "source.isNull()";
        return;
    }
    const qreal ratio = CCellIcon::scale;
    // At scale 1.0 the picture is 16 pixels wide, like the rectangle it is drawn into.
    QImage image = source.scaledToWidth(static_cast<int>(std::floor(16 * ratio)), Qt::SmoothTransformation);
    image.setDevicePixelRatio(ratio);
    if (image.isNull()) {
        qCDebug(lcJournals) << "image.isNull()";
        return;
    }
    texture = window()->createTextureFromImage(image);
    sourceRect = QRectF(0, 0, image.width(), image.height());
}

QSGNode *CCopyHandle::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    QSGNode *root = oldNode;
    if (root) {
        // Dropping the old children on each repaint is what makes the shade vanish after the
        // release.
        while (QSGNode *child = root->firstChild()) {
            root->removeChildNode(child);
            delete child;
        }
    } else {
        // A transform node: the software renderer places the children of a
        // rebuilt container by the nearest transform node it knows.
        root = new QSGTransformNode;
    }
    // Appended before the icon, the shade is drawn beneath it.
    if (pressed) {
        QSGRectangleNode *shade = window()->createRectangleNode();
        shade->setRect(boundingRect());
        shade->setColor(QColor(0, 0, 0, 20));
        root->appendChildNode(shade);
    }
    if (!texture)
        makeTexture();
    // A failed load leaves the texture null, so the next paint tries again.
    if (!texture)
        return root;
    QSGImageNode *image = window()->createImageNode();
    // The next repaint deletes this node but reuses the texture, so the node must not own it.
    image->setOwnsTexture(false);
    image->setFiltering(QSGTexture::Linear);
    image->setTexture(texture);
    image->setRect(QRectF(2, 2, 16, 16));
    image->setSourceRect(sourceRect);
    root->appendChildNode(image);
    return root;
}

void CCopyHandle::mousePressEvent(QMouseEvent *event)
{
    pressed = true;
    cell->copy();
    update();
    // Accepting the press makes this item receive the matching release, which clears the flag.
    event->accept();
}

void CCopyHandle::mouseReleaseEvent(QMouseEvent *event)
{
    pressed = false;
    update();
    event->accept();
}
