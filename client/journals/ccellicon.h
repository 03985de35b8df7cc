#pragma once
#include <QColor>
#include <QRectF>
#include <QString>
#include <QVector>

class QQuickItem;
class QQuickWindow;
class QSGTexture;

// The tinted icon texture of a journal cell, kept between repaints with the
// key it was made for (icon path and colour) and rebuilt only when the key
// changes. A replaced texture stays alive until the next repaint has dropped
// the node that showed it.
class CCellIcon
{
public:
    // The icon scale; the client draws its icons at 1.0 on every screen.
    static constexpr qreal scale = 1.0;

    CCellIcon() = default;
    CCellIcon(const CCellIcon &) = delete;
    CCellIcon &operator=(const CCellIcon &) = delete;
    ~CCellIcon();

    // The texture of the icon `path` tinted with `colour`, `widthSource`
    // pixels wide, made through the cell's window when the key changed.
    // `colourOnly` keys the texture on the colour alone. Null when the
    // picture does not load or the cell has no window; the next call tries
    // again.
    QSGTexture *prepare(QQuickItem *cell, const QString &path, const QColor &colour, qreal widthSource,
        bool colourOnly = false);
    QRectF textureRect() const { return sourceRect; }
    // Deletes the textures replaced before this repaint (render step).
    void releaseReplaced();
    // Hands every texture to `window` for release after its next
    // synchronisation (or deletes them at once without a window).
    void release(QQuickWindow *window);

    bool hasTexture() const { return texture != nullptr; }

private:
    QSGTexture *texture = nullptr;
    QRectF sourceRect;
    QString keyPath;
    QColor keyColour;
    QVector<QSGTexture *> replaced;
};
