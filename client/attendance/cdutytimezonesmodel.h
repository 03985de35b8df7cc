#pragma once
#include "ctimezonesbase.h"

#include <QHash>

// The time-zone table of a duty's fill masters: a week (type 0) or a cycle of
// days (any other type), up to six zones a day, each with a continuation flag
// that marks it as the rest of a shift begun earlier. Saving lays the pattern
// out as dated period records with their shift date and writes the duty's
// settings document.
class CDutyTimeZonesModel : public CTimeZonesBase
{
    Q_OBJECT
public:
    explicit CDutyTimeZonesModel(
        QObject *parent = nullptr, int id = 0, int server = 0, int type = 0, bool shifts = true);

    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Q_INVOKABLE QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE void setRowCount(int count);
    Q_INVOKABLE void changeTimezoneCount(int count);
    Q_INVOKABLE void setTimeValue(int row, int column, const QString &value);
    Q_INVOKABLE QVariant timeValue(int row, int column) const;
    Q_INVOKABLE void setContinue(int row, int column, bool value);
    Q_INVOKABLE QVariant getContinue(int row, int column) const;
    Q_INVOKABLE void saveData();
    Q_INVOKABLE void fiveDaysTemplate();
    Q_INVOKABLE void sixDaysTemplate();
    Q_INVOKABLE void oneFromThreeDaysTemplate();
    Q_INVOKABLE void fullWeekTemplate();
    Q_INVOKABLE void twoFromTwoDaysTemplate();

    bool shifts() const { return shiftsValue; }

    static const int maximumZones = 6;

private slots:
    void updateSettings();
    void saveWeeks();
    void saveFree();

private:
    // Replaces the day rows by `rows`, each a first zone the others follow
    // empty, the state of a template.
    void applyTemplate(int templateLength, const QList<QVariantList> &rows);
    void save(bool week);
    CTimeZoneItem *createItem(const QVariantList &values, CTimeZoneItem *parent) const override;

    bool shiftsValue;
};
