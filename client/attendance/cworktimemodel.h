#pragma once
#include <QAbstractItemModel>
#include <QHash>
#include <QVariantMap>

class CObjectList;
class CWorkTimeItem;

// The monthly timesheet of one server: a row per person of
// "WorkAccountingPersons" and a cell per day, joined in the client from the
// duty days ("WorkAccountingDuties"), the rules applied to persons
// ("WorkAccountingRulesUse") and what the server calculated
// ("WorkAccountingResults"). The rows are built once all four lists have
// answered, and again on every further answer.
class CWorkTimeModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    explicit CWorkTimeModel(QObject *parent = nullptr, int month = 0, int year = 0, int server = 0);
    ~CWorkTimeModel() override;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    Q_INVOKABLE QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE QString role(int column) const;
    Q_INVOKABLE int daysInMonth() const;
    Q_INVOKABLE int month() const { return monthValue; }
    Q_INVOKABLE int year() const { return yearValue; }
    Q_INVOKABLE QString code(int row, int day) const;
    Q_INVOKABLE QString color(int row, int day) const;
    Q_INVOKABLE QString background(int row, int day) const;
    Q_INVOKABLE QString personDuty(int row) const;
    Q_INVOKABLE QString reasonName(int row, int day) const;
    Q_INVOKABLE int result(int row, int day) const;
    Q_INVOKABLE CObjectList *objectPersons() const { return persons; }
    Q_INVOKABLE CObjectList *objectDuties() const { return duties; }
    Q_INVOKABLE CObjectList *objectRules() const { return rules; }
    Q_INVOKABLE CObjectList *objectResults() const { return results; }
    Q_INVOKABLE void setFilter(int year, int month, int district);
    Q_INVOKABLE bool isReady() const { return ready; }
    Q_INVOKABLE void deleteThis() { deleteLater(); }

signals:
    void updated();
    void cleared();
    void serverConnected(int server);
    void serverDisconnected(int server);

private slots:
    void onPersonsUpdated();
    void onDutiesUpdated();
    void onRulesUpdated();
    void onResultsUpdated();
    void onResultsChanged(const QVariantMap &params);
    void view();

private:
    // Sets one list's loaded flag and rebuilds once all four have answered.
    void listLoaded(bool &flag);
    // The row of the persons list behind a model row; -1 when there is none.
    int personRow(int row) const;
    // The day's duty record (-1: none) and the person's rule use and result (-1: none).
    int dutyRow(int row, int day) const;
    int ruleRow(int row, int day) const;
    int resultRow(int row, int day) const;
    bool workingDay(int row, int day) const;
    // The six hex digits of the applied rule's colour, empty when it has none
    // or the text is not a colour.
    QString ruleColour(int row, int day) const;

    CObjectList *persons = nullptr;
    CObjectList *duties = nullptr;
    CObjectList *rules = nullptr;
    CObjectList *results = nullptr;
    CWorkTimeItem *rootItem = nullptr;
    QHash<int, int> personRows;
    QHash<QString, int> dutyDays;
    QHash<QString, int> appliedRules;
    QHash<QString, int> resultRows;
    int serverValue;
    int monthValue;
    int yearValue;
    bool ready = false;
    bool personsLoaded = false;
    bool dutiesLoaded = false;
    bool rulesLoaded = false;
    bool resultsLoaded = false;
};
