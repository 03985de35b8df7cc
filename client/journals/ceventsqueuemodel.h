#pragma once
#include "cobjectlist.h"
#include "cobjectmodel.h"

#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QList>
#include <QTimer>
#include <QVariantMap>
#include <QVector>

// The visor's queue: the latest access events of the channels one visor
// watches, from its own list of "EventsQueue" (the filter's ":server" picks
// the server, ":channels" the watched channels; at most 30 records). Rows run
// from the newest record to the oldest; the first row of every date carries
// the "view_date" mark. The accessors take a row number of the model.
//
// A change of the records (a select reply, a pushed event) rebuilds the rows
// at once, keeping the row items and announcing only a change of the number
// of rows; views hear of the new contents (`dataChanged`, `revision`,
// `updated`) at most every `announceInterval`, so a burst of pushed events
// costs the views one repaint. A search rebuilds the rows anew (`cleared`, a reset,
// `appendItem` per row, `updated`).
class CEventsQueueModel : public CObjectModel
{
    Q_OBJECT
    // Counts the announcements of new contents; bindings that read the rows
    // through the accessors name it to be evaluated again.
    Q_PROPERTY(int revision READ revision NOTIFY revisionChanged)
public:
    explicit CEventsQueueModel(QObject *parent = nullptr, int server = 0, const QVariantMap &filter = QVariantMap());

    QVariant data(const QModelIndex &index, int role) const override;

    int revision() const { return announced; }
    // The least time between two announcements of new contents, in
    // milliseconds: at most four a second, as the journals announce their
    // live rows, and far fewer than the frames a view paints.
    static constexpr int announceInterval = 250;

    Q_INVOKABLE bool itemExist(int row) const;
    Q_INVOKABLE bool itemViewDate(int row) const;
    Q_INVOKABLE QString itemCaption(int row) const;
    Q_INVOKABLE QString itemPicture(int row) const;
    Q_INVOKABLE QString itemDescription(int row) const;
    Q_INVOKABLE QString itemChannel(int row) const;
    Q_INVOKABLE int itemId(int row) const;
    Q_INVOKABLE int itemType(int row) const;
    Q_INVOKABLE int itemDirection(int row) const;
    Q_INVOKABLE int itemEntryCamera(int row) const;
    Q_INVOKABLE int itemExitCamera(int row) const;
    Q_INVOKABLE QString itemDate(int row) const;
    Q_INVOKABLE QString itemTime(int row) const;
    Q_INVOKABLE QString itemDateTime(int row) const;
    Q_INVOKABLE QDateTime itemArchiveStart(int row) const;
    Q_INVOKABLE QDateTime itemArchiveEnd(int row) const;
    Q_INVOKABLE QString itemName(int row) const;
    Q_INVOKABLE QString itemFirstName(int row) const;
    Q_INVOKABLE QString itemLastName(int row) const;
    Q_INVOKABLE QString itemHistory(int row) const;
    Q_INVOKABLE QVariantMap itemHistoryParams(int row) const;

public slots:
    void parentCollapsed(const QModelIndex &index) override;
    void parentExpanded(const QModelIndex &index) override;
    void view() override;

signals:
    void connected();
    void revisionChanged();

private slots:
    void onRecordsChanged();
    void announce();

private:
    // The record indexes of the rows from the newest, the date marks written.
    QVector<int> shownRecords();
    void fillNode(CTreeItem *node, CObjectList *list, int record) const;
    // The record index of a row; -1 for a row out of range.
    int recordOf(int row) const;
    QString shown(int row, const QString &field) const;
    int linked(int row, const QString &field) const;
    QDateTime period(int row) const;
    // The link of a camera column of the row, or of the newest record.
    int camera(int row, const QString &field) const;
    bool matches(CObjectList *list, int record, const QString &search) const;
    void appendRow(CObjectList *list, int record);

    int queueServer = 0;
    QList<QDate> datesShown;
    QTimer announceTimer;
    QElapsedTimer lastAnnounced;
    // Rows from 0 whose contents changed since the last announcement.
    int changedRows = 0;
    int announced = 0;
};
