#pragma once
#include <QImage>
#include <QQuickPaintedItem>

// The round picture a rounded pixmap shows: the centred square of the source
// as wide as its smaller side, clipped to a circle, on a transparent ground.
QImage roundPicture(const QImage &source);

// A photo cut to a circle with a thin white rim; the stock person picture
// while no photo was accepted.
class CRoundedPixmap : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(int borderWidth READ borderWidth WRITE setBorderWidth NOTIFY borderWidthChanged)
    Q_PROPERTY(QString borderColor READ borderColor WRITE setBorderColor NOTIFY borderColorChanged)
    Q_PROPERTY(QString filePath READ filePath WRITE setFilePath NOTIFY filePathChanged)
    Q_PROPERTY(QString pixmapData READ pixmapData WRITE setPixmapData NOTIFY pixmapDataChanged)
public:
    explicit CRoundedPixmap(QQuickItem *parent = nullptr);

    int borderWidth() const { return rimWidth; }
    void setBorderWidth(int width);
    QString borderColor() const { return rimColor; }
    void setBorderColor(const QString &color);
    QString filePath() const { return path; }
    void setFilePath(const QString &filePath);
    QString pixmapData() const { return data; }
    // Hexadecimal digits of an image file (JPEG, PNG or any format Qt reads).
    void setPixmapData(const QString &pixmapData);

    bool hasPicture() const { return accepted; }

    void paint(QPainter *painter) override;

signals:
    void borderWidthChanged();
    void borderColorChanged();
    void filePathChanged();
    void pixmapDataChanged();

private:
    bool accept(const QImage &image);

    int rimWidth = 1;
    QString rimColor = QStringLiteral("#FFFFFF");
    QString path;
    QString data;
    QImage picture;
    bool accepted = false;
};
