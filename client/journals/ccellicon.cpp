/*
 * Caches one tinted icon texture and delays the deletion of those it replaces. In prepare, earlier
 * replaced textures are freed first, then the key decides between reuse and rebuilding. The owner
 * calls release when it is done, which gives up everything.
 */
#include "ccellicon.h"

#include "celementsicon.h"
#include "journalslog.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSGTexture>

CCellIcon::~CCellIcon()
{
    // The owner hands the textures to its window first; what is left has no window.
    release(nullptr);
}

void CCellIcon::release(QQuickWindow *window)
{
    // The current texture joins the replaced ones, so one call hands over all of them.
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

QSGTexture *CCellIcon::prepare(QQuickItem *cell, const QString &path, const QColor &colour, qreal widthSource,
    bool colourOnly)
{
    // The repaint has dropped the nodes that showed earlier textures.
    releaseReplaced();
    // With colourOnly set, a changed path alone keeps the old texture.
    if (texture && colour == keyColour && (colourOnly || path == keyPath))
        return texture;
    // Storing the key before loading does not block a retry, because a failure leaves texture null
    // and the reuse test above needs it set.
    keyPath = path;
    keyColour = colour;
    if (texture)
        replaced.append(texture);
    texture = nullptr;
    sourceRect = QRectF();
    const QImage image = path.isEmpty() ? QImage() : tintedIconImage(path, colour, widthSource, scale);
    if (image.isNull()) {
        qCDebug(lcJournals).noquote() << "CCellIcon::prepare()" << "no picture" << path;
        return nullptr;
    }
    if (!cell->window())
        return nullptr;
    texture = cell->window()->createTextureFromImage(image);
    sourceRect = QRectF(0, 0, image.width(), image.height());
    return texture;
}
