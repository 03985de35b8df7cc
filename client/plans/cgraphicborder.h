#pragma once
#include <QColor>
#include <QObject>

// The border look of a popup bubble: colour, pen width and corner radius.
class CGraphicBorder : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(int width READ width WRITE setWidth NOTIFY widthChanged)
    Q_PROPERTY(int radius READ radius WRITE setRadius NOTIFY radiusChanged)
public:
    explicit CGraphicBorder(QObject *parent = nullptr);

    Q_INVOKABLE QString color() const { return borderColor.name(); }
    Q_INVOKABLE void setColor(const QString &color);
    Q_INVOKABLE int width() const { return penWidth; }
    Q_INVOKABLE void setWidth(int width);
    Q_INVOKABLE int radius() const { return cornerRadius; }
    Q_INVOKABLE void setRadius(int radius);
    QColor qcolor() const { return borderColor; }

signals:
    void colorChanged();
    void widthChanged();
    void radiusChanged();

private:
    QColor borderColor = QColor(200, 200, 200);
    int penWidth = 1;
    int cornerRadius = 15;
};

// Stores a colour given as text: a text equal to the stored colour's name
// changes nothing, one that names no colour is ignored. True when stored.
bool storeColorText(QColor *stored, const QString &text);
