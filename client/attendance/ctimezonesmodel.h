#pragma once
#include "ctimezonesbase.h"

#include <QHash>

// The time-zone table of a schedule's fill master (kind 1: of a duty): one
// row per day of a week (type 1) or of a cycle of days (type 2), per zone a
// start and an end column after the day column. Saving lays the pattern out
// as one period record per date and zone and writes it to the record as its
// settings document.
class CTimeZonesModel : public CTimeZonesBase
{
    Q_OBJECT
public:
    explicit CTimeZonesModel(QObject *parent = nullptr, int id = 0, int server = 0, int kind = 0);

    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Q_INVOKABLE QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE void setRowCount(int count);
    Q_INVOKABLE void changeTimezoneCount(int count);
    Q_INVOKABLE void setTimeValue(int row, int column, const QString &value);
    Q_INVOKABLE void setType(int type);
    Q_INVOKABLE QVariant timeValue(int row, int column) const;
    Q_INVOKABLE QString timeStr(int row, int column) const;
    Q_INVOKABLE void saveData();
    Q_INVOKABLE void fiveDaysTemplate();
    Q_INVOKABLE void sixDaysTemplate();
    Q_INVOKABLE void oneFromThreeDaysTemplate();
    Q_INVOKABLE void fullWeekTemplate();

    int kind() const { return kindValue; }

private slots:
    void updateSettings();
    void saveWeeks();
    void saveFree();

private:
    // Two values 00:00 per zone.
    QVariantList emptyRow() const;
    void makeWeek();
    // Replaces the day rows by `rows` of one zone, the state of a template.
    void applyTemplate(int type, int templateLength, const QList<QVariantList> &rows);
    void save(bool week);

    int kindValue;
};
