#include "celementsicon.h"

#include "picturepath.h"

#include <QRunnable>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>

namespace {
// The scale factor of icon textures; the client draws them at 1.0 on every screen.
constexpr qreal iconScale = 1.0;

class TextureRelease : public QRunnable
{
public:
    explicit TextureRelease(const QVector<QSGTexture *> &textures)
        : textures(textures)
    {
    }
    void run() override { qDeleteAll(textures); }

private:
    QVector<QSGTexture *> textures;
};
} // namespace

void releaseTexturesLater(QQuickWindow *window, const QVector<QSGTexture *> &textures)
{
    if (textures.isEmpty())
        return;
    if (!window) {
        qDeleteAll(textures);
        return;
    }
    window->scheduleRenderJob(new TextureRelease(textures), QQuickWindow::AfterSynchronizingStage);
    window->update();
}

QImage tintedIconImage(const QString &source, const QColor &color, qreal width, qreal scale)
{
    QImage picture(source);
    if (picture.isNull())
        return QImage();
    if (color.isValid()) {
        const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
        QImage filled(argb.size(), QImage::Format_ARGB32);
        filled.fill(Qt::transparent);
        // Every pixel that is not fully transparent takes the colour.
        const QRgb solid = color.rgba();
        for (int y = 0; y < argb.height(); ++y) {
            const QRgb *in = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
            QRgb *out = reinterpret_cast<QRgb *>(filled.scanLine(y));
            for (int x = 0; x < argb.width(); ++x)
                if (qAlpha(in[x]) != 0)
                    out[x] = solid;
        }
        picture = filled;
    }
    const int targetWidth = qMax(1, qRound(width * scale));
    QImage scaled = picture.scaledToWidth(targetWidth, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(scale);
    return scaled;
}

CElementsIcon::CElementsIcon(QQuickItem *parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents, true);
}

CElementsIcon::~CElementsIcon()
{
    releaseTexture();
    // The node that shows the texture goes with the next synchronisation.
    releaseTexturesLater(window(), retiredTextures);
}

void CElementsIcon::setColor(const QColor &color)
{
    iconColor = color;
    buildTexture();
    emit colorChanged();
}

void CElementsIcon::setSource(const QString &source)
{
    if (iconSource == source)
        return;
    iconSource = source;
    buildTexture();
    emit sourceChanged();
}

void CElementsIcon::setData(const QString &source, const QColor &color)
{
    iconSource = source;
    iconColor = color;
    buildTexture();
}

void CElementsIcon::releaseTexture()
{
    // The scene graph may still draw the old texture until the next render
    // step, which deletes it.
    if (texture)
        retiredTextures.append(texture);
    texture = nullptr;
    textureSourceRect = QRect();
}

void CElementsIcon::buildTexture()
{
    if (iconSource.isEmpty()) {
        releaseTexture();
        update();
        return;
    }
    const QImage image = tintedIconImage(picturePath(iconSource), iconColor, width(), iconScale);
    if (image.isNull() || !window())
        return;
    QSGTexture *created = window()->createTextureFromImage(image);
    releaseTexture();
    texture = created;
    textureSourceRect = image.rect();
    update();
}

QSGNode *CElementsIcon::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    // The image node is the item's own node and is kept while there is a
    // texture: the software renderer misplaces image nodes added below a node
    // it already draws, so the node is updated in place rather than replaced.
    auto *image = static_cast<QSGImageNode *>(oldNode);
    if (!texture && !iconSource.isEmpty())
        buildTexture();
    if (!texture) {
        delete image;
        image = nullptr;
    } else {
        if (!image) {
            image = window()->createImageNode();
            image->setOwnsTexture(false);
            image->setFiltering(QSGTexture::Linear);
        }
        image->setTexture(texture);
        image->setRect(boundingRect());
        image->setSourceRect(textureSourceRect);
    }
    // Textures replaced since the last render step are no longer drawn.
    qDeleteAll(retiredTextures);
    retiredTextures.clear();
    return image;
}

void CElementsIcon::geometryChanged(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChanged(newGeometry, oldGeometry);
    // The texture is as wide as the item: a page may size the icon after naming its picture.
    if (newGeometry.width() != oldGeometry.width() && texture)
        buildTexture();
}
