#pragma once
#include <QColor>
#include <QImage>
#include <QQuickItem>
#include <QRect>
#include <QVector>

class QQuickWindow;
class QSGTexture;

// Deletes `textures` after the window's next synchronisation, when no node
// shows them any more; at once without a window.
void releaseTexturesLater(QQuickWindow *window, const QVector<QSGTexture *> &textures);

// The picture an icon shows: the file at `source`, every pixel that is not
// fully transparent recoloured to `color` when it is valid, scaled smoothly to
// `width` × `scale` pixels wide. A null image when the file gives no picture.
QImage tintedIconImage(const QString &source, const QColor &color, qreal width, qreal scale);

// A picture file drawn as a texture, optionally recoloured as a solid
// silhouette (the icons of the tree rows).
class CElementsIcon : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY sourceChanged)
public:
    explicit CElementsIcon(QQuickItem *parent = nullptr);
    ~CElementsIcon() override;

    QColor color() const { return iconColor; }
    void setColor(const QColor &color);
    QString source() const { return iconSource; }
    void setSource(const QString &source);
    // Source and colour together, without signals.
    void setData(const QString &source, const QColor &color);

    bool hasTexture() const { return texture != nullptr; }
    QRect textureRect() const { return textureSourceRect; }

signals:
    void colorChanged();
    void sourceChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data) override;
    void geometryChanged(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void buildTexture();
    void releaseTexture();

    QColor iconColor;
    QString iconSource;
    QSGTexture *texture = nullptr;
    QVector<QSGTexture *> retiredTextures;
    QRect textureSourceRect;
};
