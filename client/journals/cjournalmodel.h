#pragma once
#include "cpipemodel.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QList>
#include <QMap>
#include <QVariant>
#include <QVector>

class QTimer;

// What the three journals share: the map and page calls, the window of at
// most 150 rows picked from the scroll position once it has settled, the
// repair of holes in the cached rows, cell access by row and field, the live
// insert of pushed events, and the reaction to a server's connection and loss.
// A journal model gives its section, its default events filter and its live
// filter.
class CJournalModel : public CPipeModel
{
    Q_OBJECT
public:
    static constexpr int rowHeight = 35;
    static constexpr int stepRows = 50;
    static constexpr int windowRows = 150;
    static constexpr int settleInterval = 500; // milliseconds
    static constexpr int columns = 20;
    // Live rows arriving closer together than this are announced together.
    static constexpr int liveInterval = 250; // milliseconds

    ~CJournalModel() override;

    Q_INVOKABLE void createMap();
    Q_INVOKABLE void updatePage(int offset, int limit);
    // Rows already in the journal are not filtered again.
    Q_INVOKABLE void setFilter(const QVariantMap &value, const QVariantMap &eventsFilter);
    // The filters of this journal's page for setFilter: {"value": the server
    // filter, "eventsFilter": the events filter}; empty without a start.
    // `choices` maps an events filter list to the chosen keys of its control.
    // An end before the start is shown to the operator as an error.
    Q_INVOKABLE QVariantMap buildFilter(const QDateTime &start, const QDateTime &end, const QString &search,
        const QVariantMap &choices) const;
    // The view's scroll position in pixels; the height is not used.
    Q_INVOKABLE void scroll(int position, int height = 0);
    // Whether the row is cached; a hole among the cached rows asks the window again.
    Q_INVOKABLE bool rowVisible(int row = 0);

    // The rows announced to views; live rows join them at most every liveInterval.
    Q_INVOKABLE int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    // Every row of the journal, live rows not yet announced included.
    Q_INVOKABLE int recordsCount() const { return count; }
    Q_INVOKABLE int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    // Column below 0 or an empty or unknown field: the row's "id".
    Q_INVOKABLE QVariant value(int row, int column) const;
    Q_INVOKABLE QVariant value(int row, const QString &field) const;
    // The shown text; "id" reads the column "name" when there is one.
    Q_INVOKABLE QString view(int row, int column) const;
    Q_INVOKABLE QString view(int row, const QString &field) const;

    void deleteThis() override;

    QVariantMap eventsFilter() const { return liveFilter; }
    QVariantMap filter() const { return serverFilter; }
    // The rows held: the window and the rows appended live since.
    int cachedRows() const { return cache.size(); }
    // The values of a cached row (empty when not cached), shared with the cache.
    QVector<QVariant> cachedRow(int row) const { return cache.value(row); }
    int windowOffset() const { return offset; }
    int currentStep() const { return step; }

    void receivedEvent(int server, const QString &section, const QVariantMap &event) override;

    static void mapReply(CRpcProvider *provider, int server, bool success, const QByteArray &header,
        const QByteArray &body);
    static void pageReply(CRpcProvider *provider, int server, bool success, const QByteArray &header,
        const QByteArray &body);

public slots:
    void onServerConnected(int server) override;
    void onServerDisconnected(int server) override;
    void onScrolled();

protected:
    CJournalModel(QObject *parent, int server, const QString &section, const QVariantMap &filter);

    // Today from 00:00:00 to 23:59:59, local time: {"start", "end"}.
    static QVariantMap todayFilter();
    // The value as upper-case text holds `text` (case-sensitive).
    static bool containsString(const QVariant &value, const QString &text);

    // Whether a pushed event joins the journal.
    virtual bool accepts(const QVariantMap &event) const = 0;
    // The row of a pushed event, in field-list order.
    virtual QVector<QVariant> liveRow(const QVariantMap &event) const;

    // The live filter's common tests: the search text of ":search_str" in one
    // of the fields, the period within "start" and "end", and a list of the
    // events filter holding the event's value when the list is not empty.
    bool searchAccepts(const QVariantMap &event, const QStringList &fields) const;
    bool periodAccepts(const QVariantMap &event) const;
    bool listAccepts(const QVariantMap &event, const QString &key, const QString &field) const;

private:
    void applyMap(int server, const QByteArray &header, const QByteArray &body);
    void applyPage(const QByteArray &body);
    int windowLimit(int from) const;
    // Lets go of the oldest rows once the live rows have doubled the window.
    void boundLiveRows();
    // Announces the live rows appended since the last announcement.
    void announceLiveRows();
    // The rows of a new map or of none are announced at once.
    void setCount(int rows);
    // The value of a column's field (a reference column's field with the
    // suffix), or of the field `plain` for a column below 0.
    QVariant cell(int row, int column, const QString &plain, const QString &suffix) const;

    QList<int> ids;
    QMap<int, QVector<QVariant>> cache;
    QVariantMap liveFilter;
    int count = 0;
    int mapRows = 0; // the rows of the map; the rows after them came live
    int announced = 0; // rows the views know of
    QTimer *announcement = nullptr;
    QElapsedTimer lastAnnouncement;
    int step = 0;
    int offset = 0;
    int pagesAsked = 0; // page calls not yet answered
    int checkedPosition = 0;
    int requestedPosition = 0;
    QElapsedTimer lastMove; // since the last call of scroll that moved the position
};
