#pragma once
#include <QColor>
#include <QFont>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QRectF>
#include <QVariantList>
#include <QVector>

class CWorkTimeModel;

// The day cells of one timesheet row, painted in one texture: each day of the
// month gets its background, its code at the top left and its count at the
// bottom right, in the rectangles the page gives (the day columns of its
// table, relative to this item), over the fill colour (the row's own). The
// table makes a row anew at every step of a scroll; one painted item in place
// of three items a day keeps that step within a frame.
class CWorkTimeRow : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(CWorkTimeModel *model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(int row READ row WRITE setRow NOTIFY rowChanged)
    Q_PROPERTY(QVariantList cells READ cells WRITE setCells NOTIFY cellsChanged)
    Q_PROPERTY(QColor countColor READ countColor WRITE setCountColor NOTIFY countColorChanged)
public:
    explicit CWorkTimeRow(QQuickItem *parent = nullptr);

    CWorkTimeModel *model() const { return sheet.data(); }
    void setModel(CWorkTimeModel *model);
    int row() const { return sheetRow; }
    void setRow(int row);
    // One rectangle a day from the 1st on; an empty one for a day not shown.
    QVariantList cells() const { return cellRects; }
    void setCells(const QVariantList &cells);
    QColor countColor() const { return countInk; }
    void setCountColor(const QColor &color);

    void paint(QPainter *painter) override;

signals:
    void modelChanged();
    void rowChanged();
    void cellsChanged();
    void countColorChanged();

protected:
    // Reads the row's days again (a change asks for it before the next frame).
    void updatePolish() override;

private:
    // What a paint shows of a day of the month that has a cell: where, its
    // background, code, code colour and count (-1: none).
    struct Day
    {
        QRectF rect;
        QColor background;
        QString code;
        QColor codeColour;
        int count = -1;
    };
    QPointer<CWorkTimeModel> sheet;
    QMetaObject::Connection rebuilt;
    int sheetRow = -1;
    QVariantList cellRects;
    QColor countInk = QColor(0x99, 0x99, 0x99);
    QFont codeFont;
    QFont countFont;
    QVector<Day> shown;
};
