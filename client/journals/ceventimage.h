#pragma once
#include <QPixmap>
#include <QQuickPaintedItem>
#include <QString>

// A photo given as hexadecimal text of an image file's bytes, scaled to
// cover the item and centre-cropped; the grey person picture while the
// source is empty.
class CEventImage : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY sourceChanged)
public:
    explicit CEventImage(QQuickItem *parent = nullptr);

    QString source() const { return text; }
    void setSource(const QString &source);

    void paint(QPainter *painter) override;
    void geometryChanged(const QRectF &newGeometry, const QRectF &oldGeometry) override;

    // The image scaled by the larger of the two ratios to the size and cut
    // from its middle to the size.
    static QImage covering(const QImage &image, const QSize &size);

signals:
    void sourceChanged();

protected:
    QPixmap prepared;

private:
    void prepare();
    void loadPlaceholder();

    QString text;
};
