#pragma once
#include "crpcprovider.h"

#include <QAbstractItemModel>
#include <QMap>
#include <QPersistentModelIndex>
#include <QVariantList>

class CIntercomNumber;
class CTreeItem;

// The numbering plan of one intercom device on one server: a tree of call
// numbers and, under each, the persons who answer it. Edits stay in memory
// until `save` writes the whole plan back to the device's record in
// "IntercomNumbersPlans". Server 0 reads every active server, the last reply
// winning. GUI thread only.
class CIntercomNumbersPlansModel : public QAbstractItemModel, public CRpcProvider
{
    Q_OBJECT
public:
    explicit CIntercomNumbersPlansModel(int server = 0, int device = 0, QObject *parent = nullptr);
    ~CIntercomNumbersPlansModel() override;

    Q_INVOKABLE int server() const { return planServer; }
    Q_INVOKABLE int device() const { return planDevice; }
    Q_INVOKABLE QString filter() const { return filterText; }
    Q_INVOKABLE void setFilter(const QString &text);

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE QString recordName(int row, int column, const QModelIndex &parent = QModelIndex()) const;
    Q_INVOKABLE CTreeItem *item(const QModelIndex &index) const;
    Q_INVOKABLE CTreeItem *item(int row, int column, const QModelIndex &parent = QModelIndex()) const;
    Q_INVOKABLE QString itemDelegate(const QModelIndex &index) const;

    // Numbers stay within the plan's range: a request past it changes
    // nothing and is refused with a message (a master's report says so too).
    Q_INVOKABLE void appendNumber();
    Q_INVOKABLE void saveNumber(int oldNumber, int newNumber);
    Q_INVOKABLE void removeNumber(int number);
    Q_INVOKABLE void clearNumber(int number);
    // The masters; each returns its report as HTML.
    Q_INVOKABLE QString appendNumbers(int count);
    Q_INVOKABLE QString fillNumbers(int count, int from);
    Q_INVOKABLE QString clearNumbers();

    // The number row persons are dragged over: an abonent row stands for its number.
    Q_INVOKABLE void setHovered(const QModelIndex &index);
    Q_INVOKABLE void resetHovered();
    Q_INVOKABLE bool isHovered(const QModelIndex &index) const;
    // Add persons to the hovered number, each once.
    Q_INVOKABLE void appendAbonent(int value);
    Q_INVOKABLE void appendAbonents(const QVariantList &values);
    Q_INVOKABLE void removeAbonent(const QModelIndex &index);
    Q_INVOKABLE void moveUp(const QModelIndex &index);
    Q_INVOKABLE void moveDown(const QModelIndex &index);

    Q_INVOKABLE void updateData();
    Q_INVOKABLE void save();
    Q_INVOKABLE void remove();

    // The plan as it is written: sorted keys, indented by four spaces.
    QByteArray planText() const;

    void receivedEvent(int server, const QString &section, const QVariantMap &params) override;

private:
    static void selectReply(
        CRpcProvider *provider, int server, bool success, const QByteArray &metadata, const QByteArray &data);
    static void updateReply(
        CRpcProvider *provider, int server, bool success, const QByteArray &metadata, const QByteArray &data);
    static void deleteReply(
        CRpcProvider *provider, int server, bool success, const QByteArray &metadata, const QByteArray &data);
    static CIntercomNumbersPlansModel *replied(
        CRpcProvider *provider, int server, bool success, const QByteArray &metadata, const QByteArray &data);

    void applySelect(const QByteArray &metadata, const QByteArray &data);
    void update();
    void clearMap();
    void addNumbers(int count, int from);
    void call(const QString &function, const QVariant &plan, void (*callback)(
        CRpcProvider *, int, bool, const QByteArray &, const QByteArray &));
    CTreeItem *makeRow(CTreeItem *parentRow, int value, int id, bool abonent);
    // The item of an abonent row; null for the root, a number row or an index out of range.
    CTreeItem *abonentItem(const QModelIndex &index) const;
    void swapWithNext(const QModelIndex &parentIndex, CTreeItem *numberRow, int upper);
    CIntercomNumber *record(int number) const { return numbers.value(number); }
    // One master report line.
    static QString reportLine(const char *label, int value);
    // True, with a message, when the numbers from `from` to `to` do not all
    // lie in the plan's range (1 to the largest int).
    bool refusedOutsidePlan(qint64 from, qint64 to);
    static QString outsidePlanText();

    int planServer;
    int planDevice;
    QString filterText;
    CTreeItem *root;
    QPersistentModelIndex hovered;
    QMap<int, CIntercomNumber *> numbers;
};
