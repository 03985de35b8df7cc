#pragma once
#include "cconverter.h"

#include <QAbstractItemModel>
#include <QDate>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QStringList>
#include <QTime>
#include <QVariantList>
#include <QVector>

class CObjectItem;
class CObjectList;
class CTimeZoneItem;

// What the schedule and the duty time-zone tables share: the day rows with
// their time zones, the date range and its rules, the row items the table
// shows, the record and the list of its period records, the save (the
// clearing of the range, the wait for the server's deletion event, one insert
// of the periods, the record's update, the settings document published on the
// hub, the self-deletion after it) and the one reading of the record's
// settings document. GUI thread only.
class CTimeZonesBase : public QAbstractItemModel
{
    Q_OBJECT
public:
    ~CTimeZonesBase() override;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    Q_INVOKABLE int type() const { return typeValue; }
    // The name of role column + 257; empty when there is none.
    Q_INVOKABLE QString role(int column) const;
    // One row item at the end of the table; the day rows stay as they are.
    Q_INVOKABLE void appendRow(const QVariantList &values);
    Q_INVOKABLE int timeZonesCount() const { return zoneCount; }
    Q_INVOKABLE void setStart(const QDate &start) { startValue = start; }
    Q_INVOKABLE void setEnd(const QDate &end) { endValue = end; }
    // The start becomes start, the end the later of both; the end is capped
    // 365 days after the start.
    Q_INVOKABLE void accountStart(const QDate &start, const QDate &end);
    // The start becomes the earlier of both, the end becomes end; the end is
    // capped 365 days after the start.
    Q_INVOKABLE void accountEnd(const QDate &start, const QDate &end);
    Q_INVOKABLE QDate startDate() const { return startValue; }
    Q_INVOKABLE QDate endDate() const { return endValue; }
    Q_INVOKABLE int settingsType() const { return typeValue; }
    Q_INVOKABLE QDate settingsStart() const { return startValue; }
    Q_INVOKABLE QDate settingsEnd() const { return endValue; }
    Q_INVOKABLE int settingsRowCount() const { return dayRows.size(); }
    Q_INVOKABLE int settingsTimezoneCount() const { return zoneCount; }
    Q_INVOKABLE int settingsColumnCount() const;
    Q_INVOKABLE void deleteThis() { deleteLater(); }

    int schedule() const { return recordId; }
    int server() const { return serverId; }
    // How long after a save the model deletes itself (3000 ms).
    int deletionDelay() const { return deletionMs; }
    void setDeletionDelay(int milliseconds) { deletionMs = milliseconds; }

    // The longest range a save lays out, in days after its start.
    static const int maximumRange = 365;

signals:
    void updated();
    void changedColumnCount(int count);
    void uploadSettings(int settingsType, int settingsRowCount, int settingsTimezonesCount, QDate settingsStart,
        QDate settingsEnd);
    void serverConnected(int server);
    void serverDisconnected(int server);

protected slots:
    // Rebuilds the row items from the day rows.
    void view();

protected:
    CTimeZonesBase(QObject *parent, int id, int server, int type);

    // Step 4 and 5 of the construction: the period list and the record item,
    // their signals joined to the model's.
    void createSources(const QString &recordSection, const QString &periodSection);
    // The day rows' number, each row of `values`, the rows beyond dropped.
    void resizeRows(int count, const QVariantList &values);
    // Every date of the range with the index of its day row: by weekday
    // (Monday row 0) for a week, by the position in the cycle otherwise. Empty
    // for an invalid or reversed range; a weekday without a row is left out.
    QVector<QPair<QDate, int>> periodDays(bool week) const;
    // The start and end of the current month, for the templates.
    void setCurrentMonth();

    // Step 1 of the save, after the caller joined the period list's
    // deletedRecords to its save slot: the clearing map of the range.
    void sendClearing();
    // Steps 3 to 9 of the save: one insert of the periods, the record update
    // with the document and the extra fields, the document on the hub under
    // `property`, no more deletion connections, the deletion timer.
    void finishSave(const TParams &periods, const QJsonObject &document, const QStringList &extraFields,
        const char *property);
    // The keys both models write: "type", "length" (a cycle), "from", "to",
    // "timezones_count".
    QJsonObject documentHead(bool week) const;

    // Steps 1 to 4 of the reading: once per model, the record's settings
    // parsed, the dates and the zone count (1 to `maximumZones`) taken. The
    // document's "days" in `days`. False when the reading stops here.
    bool beginReading(int maximumZones, QJsonArray *days);
    // Steps 7 and 8: the rows rebuilt and the state announced.
    void endReading();

    // The time of a cell text "hh:mm" (a part that is not a number counts as 0).
    static QTime cellTime(const QString &text);
    // A time as the document writes it: "hh:mm:ss", empty when not valid.
    static QString documentText(const QVariant &value);
    // A time of the document: "00:00:00" when missing.
    static QTime documentTime(const QJsonValue &value);
    // The translated name of a weekday, Monday 1.
    static QString dayName(int day);
    // The day column's text of a day number.
    QString dayText(const QVariant &number, bool week) const;

    // One row item at the end of the root, announced as an inserted row.
    void addRowItem(const QVariantList &values);
    virtual CTimeZoneItem *createItem(const QVariantList &values, CTimeZoneItem *parent) const;

    CObjectList *periods = nullptr;
    CObjectItem *record = nullptr;
    // Its values are the column titles, its children the row items.
    CTimeZoneItem *root = nullptr;
    QList<QVariantList> dayRows;
    int zoneCount = 1;
    int length = 7;
    int typeValue = 1;
    int recordId = 0;
    int serverId = 0;
    QDate startValue;
    QDate endValue;
    bool settingsRead = false;

private:
    int deletionMs = 3000;
};
