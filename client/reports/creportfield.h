#pragma once
#include <QColor>
#include <QHash>
#include <QJsonObject>
#include <QRectF>
#include <QString>
#include <QVariant>

// One column or indicator of a report document. Every cell of the report
// passes its raw value through convert() and the result through format();
// both are chosen once from the value type:
// 0 identifier of a joined object, 1 text, 2 boolean, 3 integer, 4 real,
// 5 date and time, 6 date, 7 duration in seconds. Any other code is read as text.
class CReportField
{
public:
    enum ValueType {
        Object = 0,
        String = 1,
        Bool = 2,
        Int = 3,
        Double = 4,
        DateTime = 5,
        Date = 6,
        Time = 7
    };

    CReportField(int number, const QString &name, int width);

    // Element index of the document's array named by section ("fields" or
    // "indicators"); never fails, missing keys take their defaults.
    static CReportField *fromJson(int index, const QString &section, const QJsonObject *document);

    QVariant convert(const QVariant &raw) const;
    QString format(const QVariant &value) const;
    QVariant emptyValue() const;

    // Hours, ":" and minutes padded to two digits; leftover seconds are not shown.
    static QString durationText(qint64 seconds);

    int index() const { return m_number; }
    QString name() const { return m_name; }
    QString definition() const { return m_definition; }
    int fieldType() const { return m_fieldType; }
    int valueType() const { return m_valueType; }
    bool isSorted() const { return m_sorted; }
    int sortOrder() const { return m_sortOrder; }
    int width() const { return m_width; }
    QColor color() const { return m_color; }

    bool isGrouped() const { return m_grouped; }
    void setGrouped(bool grouped) { m_grouped = grouped; }

    void setHeaderRect(const QRectF &rect) { m_headerRect = rect; }
    void setHeaderX(double x) { m_headerRect.moveLeft(x); }
    void setHeaderY(double y) { m_headerRect.moveTop(y); }
    void setHeaderWidth(double width) { m_headerRect.setWidth(width); }
    void setHeaderHeight(double height) { m_headerRect.setHeight(height); }
    QRectF headerRect() const { return m_headerRect; }
    double headerHeight() const { return m_headerRect.height(); }

private:
    using ConvertOperation = QVariant (CReportField::*)(const QVariant &) const;
    using FormatOperation = QString (CReportField::*)(const QVariant &) const;

    void selectOperations();

    QVariant convertToObject(const QVariant &raw) const;
    QVariant convertToString(const QVariant &raw) const;
    QVariant convertToBool(const QVariant &raw) const;
    QVariant convertToInt(const QVariant &raw) const;
    QVariant convertToDouble(const QVariant &raw) const;
    QVariant convertToDateTime(const QVariant &raw) const;
    QVariant convertToDate(const QVariant &raw) const;
    QVariant convertToTime(const QVariant &raw) const;

    QString formatAsObject(const QVariant &value) const;
    QString formatAsString(const QVariant &value) const;
    QString formatAsBool(const QVariant &value) const;
    QString formatAsInt(const QVariant &value) const;
    QString formatAsDouble(const QVariant &value) const;
    QString formatAsDateTime(const QVariant &value) const;
    QString formatAsDate(const QVariant &value) const;
    QString formatAsTime(const QVariant &value) const;

    int m_number = 0;
    QString m_name;
    QString m_definition;
    int m_fieldType = 0;
    int m_valueType = String;
    bool m_grouped = false;
    bool m_sorted = false;
    int m_sortOrder = 0;
    int m_width = 100;
    QColor m_color;
    bool m_hasJoin = false;
    QHash<qint64, QString> m_join;
    FormatOperation m_format = nullptr;
    ConvertOperation m_convert = nullptr;
    QRectF m_headerRect;
};
