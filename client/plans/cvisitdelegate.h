#pragma once
#include <QPointer>
#include <QQuickPaintedItem>

class CVisitsModel;

// One visitor of a visits model: a round photo, the name, the post and the
// district, and how long the person has been inside.
class CVisitDelegate : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(CVisitsModel *model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(int row READ row WRITE setRow NOTIFY rowChanged)
    Q_PROPERTY(bool selected READ selected WRITE setSelected NOTIFY selectedChanged)
public:
    explicit CVisitDelegate(QQuickItem *parent = nullptr);

    CVisitsModel *model() const { return visits; }
    // A null model or the one already set is ignored.
    void setModel(CVisitsModel *value);
    int row() const { return visitRow; }
    // A negative row is ignored.
    void setRow(int value);
    bool selected() const { return isSelected; }
    void setSelected(bool value);

    void paint(QPainter *painter) override;
    // The photo cut round from its centre; the fallback picture for an empty
    // photo and a null image for one that does not load.
    static QImage roundPicture(const QByteArray &photo);

signals:
    void modelChanged();
    void rowChanged();
    void selectedChanged();

private:
    QPointer<CVisitsModel> visits;
    int visitRow = 0;
    bool isSelected = false;
};
