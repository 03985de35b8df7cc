#pragma once
#include <QList>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QVariant>

class CReportEditorField;
class CReportEditorFieldsCollection;

// The designer's preview: the sample records of the report type laid out
// as the template being designed would show them, one row per group value
// at each level with its indicator sums, and one row per record below the
// innermost group.
class CReportEditorTemplate : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(CReportEditorFieldsCollection *fieldsCollection READ fieldsCollection WRITE setFieldsCollection
                   NOTIFY fieldsCollectionChanged)
public:
    struct MapItem
    {
        MapItem(double width = 0, double indent = 0, const QString &text = QString(),
                const QVariant &value = QVariant())
            : width(width), indent(indent), text(text), value(value)
        {
        }
        double width;
        double indent;
        QString text;
        QVariant value;
    };
    struct MapIndex
    {
        double y = 0;
        int level = 0;
        QList<MapItem> items;
    };

    explicit CReportEditorTemplate(QQuickItem *parent = nullptr);

    CReportEditorFieldsCollection *fieldsCollection() const { return collection; }
    void setFieldsCollection(CReportEditorFieldsCollection *value);

    // One record, then a refresh and a repaint.
    Q_INVOKABLE void appendData(const QVariantMap &data);
    // The records of a JSON array of objects in place of the present ones.
    Q_INVOKABLE void appendData(const QString &data);
    Q_INVOKABLE void refrash(bool viewAll = false);
    // Drops records and rows; the picture stays until the next repaint.
    Q_INVOKABLE void clear();

    const QList<MapIndex> &rows() const { return mapRows; }
    int recordsCount() const { return records.size(); }

    void paint(QPainter *painter) override;

    // The shown text of a sample value.
    static QString text(const QVariant &value);
    // The sum of a field over records, typed by the first record's value;
    // no value for an empty set or a kind that does not add up.
    static QVariant calcSum(const QList<QVariantMap> &records, const QString &name);

signals:
    void fieldsCollectionChanged();

public slots:
    void onFieldEnableChanged(CReportEditorField *field);
    void onFieldMoveStarted(CReportEditorField *field);
    void onFieldMoveFinished(CReportEditorField *field);
    void onFieldWidthChanged(CReportEditorField *field);
    void onNeedRefrash();

private:
    using Fields = QMap<int, CReportEditorField *>;

    void createDataMap(bool viewAll);
    void refreshAndPaint(bool viewAll);

    // The collection is the field area, which QML may destroy before this
    // item: a repaint after that finds it gone.
    QPointer<CReportEditorFieldsCollection> collection;
    QList<QVariantMap> records;
    QList<MapIndex> mapRows;
};
