#pragma once
#include <QObject>
#include <QRectF>

// The geometry of a designer field: its place in the field area and the
// level and cell it stands for.
class CReportEditorRect : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double x READ x WRITE setX NOTIFY xChanged)
    Q_PROPERTY(double y READ y WRITE setY NOTIFY yChanged)
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY widthChanged)
    Q_PROPERTY(double height READ height WRITE setHeight NOTIFY heightChanged)
    Q_PROPERTY(int level READ level WRITE setLevel NOTIFY levelChanged)
    Q_PROPERTY(int cell READ cell WRITE setCell NOTIFY cellChanged)
public:
    explicit CReportEditorRect(QObject *parent = nullptr, double x = 0, double y = 0, double width = 0,
                               double height = 0);
    ~CReportEditorRect() override;

    double x() const { return rectX; }
    double y() const { return rectY; }
    double width() const { return rectWidth; }
    double height() const { return rectHeight; }
    int level() const { return rectLevel; }
    int cell() const { return rectCell; }
    QRectF rect() const { return QRectF(rectX, rectY, rectWidth, rectHeight); }

    void setX(double value);
    void setY(double value);
    void setWidth(double value);
    void setHeight(double value);
    void setLevel(int value);
    void setCell(int value);

    // Stores all four numbers when any of them differs and then emits only `changed`.
    Q_INVOKABLE void setRect(double dx = 0, double dy = 0, double dwidth = 0, double dheight = 0);
    Q_INVOKABLE void setRect(const QRectF &rect);

signals:
    void xChanged();
    void yChanged();
    void widthChanged();
    void heightChanged();
    void levelChanged();
    void cellChanged();
    void changed();

private:
    double rectX = 0;
    double rectY = 0;
    double rectWidth = 0;
    double rectHeight = 0;
    int rectLevel = 0;
    int rectCell = 0;
};
