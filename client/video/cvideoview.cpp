#include "cvideoview.h"

#include "cabstractdataprovider.h"
#include "ctexturenode.h"
#include "cvideocollector.h"

#include <QHoverEvent>
#include <QUuid>

#include <cstring>

CVideoView::CVideoView(QQuickItem *parent)
    : QQuickItem(parent)
    , identity(QUuid::createUuid().toString())
    , width_(int(width()))
    , height_(int(height()))
    , last(QDateTime::currentDateTime())
{
    setFlag(QQuickItem::ItemHasContents, true);
    setAcceptHoverEvents(true);
    collector = g_DATAPROVIDER ? g_DATAPROVIDER->videoCollector() : nullptr;
    if (collector)
        collector->appendVideoView(this);
}

CVideoView::~CVideoView()
{
    if (collector)
        collector->removeVideoView(this);
    dropNode();
}

void CVideoView::viewFrame(const unsigned char *data, int width, int height)
{
    if (width <= 0 || height <= 0 || !data)
        return;
    // The chroma planes are (w + 1) / 2 x (h + 1) / 2, as the decoder packs them.
    const size_t chroma = size_t((width + 1) / 2) * size_t((height + 1) / 2);
    const size_t size = size_t(width) * size_t(height) + 2 * chroma;
    copy.reset(new unsigned char[size]);
    std::memcpy(copy.get(), data, size);
    width_ = width;
    height_ = height;
    last = QDateTime::currentDateTime();
    frameUpdated();
}

void CVideoView::frameUpdated()
{
    update();
}

void CVideoView::dropNode()
{
    // The node belongs to the item's node tree: taken out of it before it goes.
    if (!node)
        return;
    if (QSGNode *root = node->parent())
        root->removeChildNode(node);
    delete node;
    node = nullptr;
}

void CVideoView::clear()
{
    last = QDateTime::currentDateTime();
    copy.reset();
    dropNode();
    update();
}

void CVideoView::resetView()
{
    suspended = true;
    dropNode();
}

void CVideoView::resumeView()
{
    if (!suspended)
        return;
    suspended = false;
    update();
}

void CVideoView::setFrameWidth(int value)
{
    if (width_ == value)
        return;
    width_ = value;
    emit frameWidthChanged();
}

void CVideoView::setFrameHeight(int value)
{
    if (height_ == value)
        return;
    height_ = value;
    emit frameHeightChanged();
}

void CVideoView::hoverEnterEvent(QHoverEvent *event)
{
    event->accept();
    emit hoverEnter();
}

void CVideoView::hoverLeaveEvent(QHoverEvent *event)
{
    event->accept();
    emit hoverLeave();
}

QSGNode *CVideoView::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    QSGNode *root = oldNode;
    if (root) {
        // The texture node stays ours between paints; only its place is taken.
        while (QSGNode *child = root->firstChild())
            root->removeChildNode(child);
    } else {
        root = new QSGNode;
    }
    if (suspended || !copy) {
        dropNode();
        return root;
    }
    if (!node) {
        // Owned by the view, never by a tree the scene graph may release:
        // a released tree lets go of it and it is appended again.
        node = new CTextureNode;
        node->setFlag(QSGNode::OwnedByParent, false);
    }
    node->updateData(copy.get(), width_, height_);
    QSGGeometry::updateTexturedRectGeometry(node->geometry(), boundingRect(), QRectF(0, 0, 1, 1));
    node->markDirty(QSGNode::DirtyGeometry | QSGNode::DirtyMaterial | QSGNode::DirtyOpacity);
    root->appendChildNode(node);
    return root;
}
