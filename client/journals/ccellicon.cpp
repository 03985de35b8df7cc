#include "ccellicon.h"

#include "celementsicon.h"
#include "journalslog.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QRunnable>
#include <QSGImageNode>
#include <QSGTexture>

namespace {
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

CCellIcon::~CCellIcon()
{
    // The owner hands the textures to its window first; what is left has no window.
    release(nullptr);
}

void CCellIcon::release(QQuickWindow *window)
{
    if (texture)
        replaced.append(texture);
    texture = nullptr;
    releaseTexturesLater(window, replaced);
    replaced.clear();
}

void CCellIcon::releaseReplaced()
{
    qDeleteAll(replaced);
    replaced.clear();
}

void CCellIcon::view(QQuickItem *cell, QSGNode *root, const QString &path, const QColor &colour, const QRectF &target,
    qreal widthSource, bool colourOnly)
{
    // The repaint has dropped the nodes that showed earlier textures.
    releaseReplaced();
    const bool sameKey = colour == keyColour && (colourOnly || path == keyPath);
    if (!texture || !sameKey) {
        keyPath = path;
        keyColour = colour;
        if (texture)
            replaced.append(texture);
        texture = nullptr;
        sourceRect = QRectF();
        const QImage image = path.isEmpty() ? QImage() : tintedIconImage(path, colour, widthSource, scale);
        if (image.isNull()) {
            qCDebug(lcJournals).noquote() << "CCellIcon::view()" << "no picture" << path;
            return;
        }
        if (!cell->window())
            return;
        texture = cell->window()->createTextureFromImage(image);
        sourceRect = QRectF(0, 0, image.width(), image.height());
    }
    if (!texture)
        return;
    QSGImageNode *node = cell->window()->createImageNode();
    node->setOwnsTexture(false);
    node->setFiltering(QSGTexture::Linear);
    node->setTexture(texture);
    node->setRect(target);
    node->setSourceRect(sourceRect);
    root->appendChildNode(node);
}
