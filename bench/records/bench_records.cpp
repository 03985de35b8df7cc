// Figures of the record list: a select reply of many rows merged into it (the
// first read, a second read of the same rows, a read with clearing), pushed
// updates applied to it, and the memory its records take; then the grouped
// tree over such a list taking pushed inserts, updates and deletes, against
// the reference of a tree rebuilt for every event.
#include "benchsupport.h"
#include "cobjectlist.h"
#include "cobjecttreemodel.h"
#include "ctreeitem.h"
#include "cpeersectionstore.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTextStream>

#include <cstdio>
#include <malloc.h>

namespace {

// A list that takes its replies from the benchmark instead of a server.
class BenchList : public CObjectList
{
public:
    BenchList()
        : CObjectList(nullptr, QStringLiteral("Persons"), QVariantMap(), 0)
    { }
    void reply(const QByteArray &metadata, const QByteArray &body, int server, bool clearing)
    {
        // The columns come first, since the rows of the body are laid out by them.
        updateHeaders(metadata);
        updateData(body, server, clearing);
    }
};

QByteArray rowsBody(int count, int firstId)
{
    TRows rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i) {
        const int id = firstId + i;
        // The six values stand in the order of the field names in main's metadata. The district's
        // name is one below its id: person 100 gets parent_id 4 and District 3. EventStorm keeps
        // the same pairing, so moved and new persons join the existing 97 districts.
        rows.append({ id, QStringLiteral("Person %1").arg(id), id % 97 + 1, QStringLiteral("District %1").arg(id % 97),
            QStringLiteral("0,0,1"), QStringLiteral("2026-12-%1 08:00:00").arg(id % 28 + 1) });
    }
    return CPeerSectionStore::table(rows);
}

void dumpNodes(const CTreeItem *node, QStringList *out)
{
    // Each node is written before its children, so the order of the lines shows the nesting as
    // well as the order of siblings. The node passed in is not written itself.
    for (const CTreeItem *child : node->children()) {
        *out << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
                    .arg(child->type(), child->name())
                    .arg(child->row)
                    .arg(child->id())
                    .arg(child->depth)
                    .arg(child->level)
                    .arg(child->value().toString(), child->description());
        dumpNodes(child, out);
    }
}

// The tree as text, for the comparison with a tree built afresh.
QString treeText(const CObjectModel &model)
{
    QStringList out;
    // Two equal texts mean the same nodes in the same order with the same eight values, the row
    // and depth that in-place changes have to keep up among them.
    dumpNodes(model.rootItem(), &out);
    return out.join(QLatin1Char('\n'));
}

// The outer group is the district, taken from the person's parent column; the inner one is the
// person by id. Levels count from 0 in the order of the list.
QList<SGroup> districtGroups()
{
    SGroup districts;
    districts.level = 0;
    districts.name = QStringLiteral("parent");
    districts.type = QStringLiteral("Districts");
    SGroup persons;
    persons.level = 1;
    persons.name = QStringLiteral("id");
    persons.type = QStringLiteral("Persons");
    return { districts, persons };
}

// A storm of pushed events: inserts, renames, moves to another district and
// deletes, in even shares, on the rows the list holds as it goes.
class EventStorm
{
public:
    // The first new id has to lie above all ids in the list, or an insert would meet an existing
    // record. The same seed repeats the same events only over a list with the same rows, because
    // next() also draws from the rows present.
    EventStorm(quint32 seed, int firstNewId) : random(seed), nextId(firstNewId) { }
    QVariantMap next(CObjectList &list)
    {
        const int kind = int(random.bounded(4));
        // An empty list has no row to pick, so an insert is made whatever kind was drawn.
        if (kind == 0 || list.rowCount() == 0) {
            const int id = nextId++;
            const int district = int(random.bounded(97)) + 1;
            return { { QStringLiteral("operation"), QStringLiteral("insert") }, { QStringLiteral("id"), id },
                { QStringLiteral("name"), QStringLiteral("Person %1").arg(id) }, { QStringLiteral("parent_id"), district },
                { QStringLiteral("parent_name"), QStringLiteral("District %1").arg(district - 1) },
                { QStringLiteral("flags"), QStringLiteral("0,0,1") },
                { QStringLiteral("period"), QStringLiteral("2026-12-01 08:00:00") } };
        }
        // A row is drawn, not an id, so the event always hits a record that is still there, even
        // after many deletes.
        const int id = list.id(int(random.bounded(list.rowCount())));
        // A rename and a move carry only the fields they change, besides the operation and the id.
        if (kind == 1)
            return { { QStringLiteral("operation"), QStringLiteral("update") }, { QStringLiteral("id"), id },
                { QStringLiteral("name"), QStringLiteral("Renamed %1").arg(id) } };
        if (kind == 2) {
            // The draw can give the district the person is already in, about once in 97 moves.
            const int district = int(random.bounded(97)) + 1;
            return { { QStringLiteral("operation"), QStringLiteral("update") }, { QStringLiteral("id"), id },
                { QStringLiteral("parent_id"), district },
                { QStringLiteral("parent_name"), QStringLiteral("District %1").arg(district - 1) } };
        }
        return { { QStringLiteral("operation"), QStringLiteral("delete") }, { QStringLiteral("id"), id } };
    }

private:
    QRandomGenerator random;
    // Only counts up, so the id of a deleted person is not used again.
    int nextId;
};

// A grouped tree over its own copy of the rows; with `rebuilding` the tree
// does not take the records in place and is built anew for every event, as
// the reference.
struct TreeBench
{
    TreeBench(const QByteArray &metadata, const QByteArray &body, bool rebuilding)
    {
        // The list is filled before the model is made, so the tree starts out complete and the
        // later events meet a full tree.
        list.reply(metadata, body, 1, true);
        model = new CObjectTreeModel(nullptr, &list, 0, QStringLiteral("Persons"), QVariantMap(), districtGroups(), true);
        if (rebuilding) {
            // This has to follow the model's construction, which makes these connections. With
            // them gone, no record reaches the tree in place, and the model's other connections
            // stay.
            QObject::disconnect(&list, &CObject::rowInserted, model, nullptr);
            QObject::disconnect(&list, &CObject::rowChanged, model, nullptr);
            QObject::disconnect(&list, &CObject::rowRemoved, model, nullptr);
            model->noneRefrash();
        }
    }
    // The model works on the list's address, so it is deleted here, before the list member itself
    // goes.
    ~TreeBench() { delete model; }
    // Builds a second tree from the list as it stands now and compares the texts. That costs a
    // whole build, so it belongs outside the timed parts.
    bool matchesFreshTree()
    {
        CObjectTreeModel fresh(nullptr, &list, 0, QStringLiteral("Persons"), QVariantMap(), districtGroups(), true);
        return treeText(*model) == treeText(fresh);
    }

    BenchList list;
    CObjectTreeModel *model = nullptr;
};

// The GUI thread's time for each of the events, in nanoseconds.
QVector<qint64> pushEvents(TreeBench &bench, EventStorm &storm, int count)
{
    QVector<qint64> times;
    times.reserve(count);
    QElapsedTimer clock;
    for (int i = 0; i < count; ++i) {
        // The event is made before the clock starts, so only its handling is timed. The model's
        // slots run inside this call, so the time covers the tree as well as the list.
        const QVariantMap event = storm.next(bench.list);
        clock.start();
        bench.list.receivedEvent(1, QStringLiteral("Persons"), event);
        times.append(clock.nsecsElapsed());
    }
    return times;
}

qint64 totalMilliseconds(const QVector<qint64> &times)
{
    // Summed in nanoseconds and divided once: 1000 events of 0.4 ms give 400 ms, where rounding
    // each would give 0.
    qint64 sum = 0;
    for (qint64 time : times)
        sum += time;
    return sum / 1000000;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    BenchSupport::installQuietLog();
    // In order: rows, pushed updates, tree events, reference events on the large tree, reference
    // events on the small one. A missing argument takes its default.
    const QStringList arguments = app.arguments();
    const int rowCount = arguments.value(1, QStringLiteral("100000")).toInt();
    const int updateCount = arguments.value(2, QStringLiteral("10000")).toInt();
    QTextStream out(stdout);

    // Before the ampersand stand the columns with their types, after it the fields of a row. The
    // parent column takes two fields, parent_id and parent_name, so five columns make six fields.
    const QByteArray metadata = "id:Std\nname:Std\nparent:Districts\nflags:Std\nperiod:Std\n"
                                "&id\nname\nparent_id\nparent_name\nflags\nperiod";
    const QByteArray body = rowsBody(rowCount, 1);
    // Its ids start at 1 again and so repeat those of the first body; as the second server's rows
    // they have to stay separate records.
    const QByteArray secondBody = rowsBody(rowCount / 2, 1);
    out << "bench_records: " << rowCount << " rows, reply body " << body.size() / 1024 << " KiB" << Qt::endl;

    // Each figure is the best of three runs: the first of anything pays for
    // fresh pages from the system.
    qint64 decodeTime = -1;
    // The -1 marks that no run has been timed yet, so the first time is taken as it is.
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer decode;
        decode.start();
        const TRows decoded = CConverter::data(body); // released after the timing
        decodeTime = decodeTime < 0 ? decode.elapsed() : qMin(decodeTime, decode.elapsed());
    }
    out << "decoding the reply alone (the parameter codec): " << decodeTime << " ms" << Qt::endl;
    {
        QElapsedTimer decode;
        decode.start();
        QDataStream stream(body);
        // Version and byte order decide how the bytes are read, so both are set before the read.
        stream.setVersion(18);
        stream.setByteOrder(QDataStream::BigEndian);
        TRows plain;
        stream >> plain;
        const qint64 plainTime = decode.elapsed();
        out << "for comparison, Qt's unchecked reader: " << plainTime << " ms" << Qt::endl;
    }

    qint64 firstMerge = -1;
    for (int run = 0; run < 3; ++run) {
        auto *fresh = new BenchList;
        QElapsedTimer merge;
        merge.start();
        fresh->reply(metadata, body, 1, true);
        firstMerge = firstMerge < 0 ? merge.elapsed() : qMin(firstMerge, merge.elapsed());
        delete fresh; // released after the timing
    }
    // Counts the heap bytes in use, so what the runs above have freed does not disturb the
    // difference. The list made between the two readings stays alive for the merges and updates
    // that follow.
    const size_t heapBefore = mallinfo2().uordblks;
    BenchList list;
    list.reply(metadata, body, 1, true);
    const size_t heapAfter = mallinfo2().uordblks;
    out << "merge of a " << rowCount << "-row select reply into a list: " << firstMerge
        << " ms (target <= 200 ms), " << list.rowCount() << " records, nearly all of it the decoding above"
        << Qt::endl;

    QElapsedTimer timer;
    timer.restart();
    list.reply(metadata, body, 1, false);
    out << "the same rows again, in place: " << timer.elapsed() << " ms" << Qt::endl;
    timer.restart();
    list.reply(metadata, secondBody, 2, false);
    out << "a second server's " << rowCount / 2 << " rows: " << timer.elapsed() << " ms" << Qt::endl;
    timer.restart();
    list.reply(metadata, body, 1, true);
    out << "the first server read again with clearing (the other server re-indexed): " << timer.elapsed()
        << " ms" << Qt::endl;

    QVector<QVariantMap> events;
    events.reserve(updateCount);
    // The fixed seed gives the same ids in every run with the same arguments, and the events are
    // made ahead so that the timing covers only their handling.
    QRandomGenerator random(15);
    for (int i = 0; i < updateCount; ++i) {
        const int id = int(random.bounded(rowCount)) + 1;
        events.append({ { QStringLiteral("operation"), QStringLiteral("update") }, { QStringLiteral("id"), id },
            { QStringLiteral("name"), QStringLiteral("Renamed %1").arg(i) } });
    }
    timer.restart();
    for (const QVariantMap &event : qAsConst(events))
        list.receivedEvent(1, QStringLiteral("Persons"), event);
    // Whole milliseconds, so a very short run can give 0; the rate then counts as if it had taken
    // 1 ms. Otherwise 10000 updates in 250 ms are 40000 a second.
    const qint64 updates = timer.elapsed();
    out << updateCount << " pushed updates: " << updates << " ms ("
        << (updates > 0 ? qint64(updateCount) * 1000 / updates : qint64(updateCount) * 1000) << " a second)"
        << Qt::endl;

    // Both readings are unsigned, so they are made signed before the subtraction; a smaller second
    // reading would otherwise turn into a huge number.
    const qint64 held = qint64(heapAfter) - qint64(heapBefore);
    out << "memory of " << rowCount << " records with their index: " << held / (1024 * 1024) << " MiB of heap ("
        << held / qMax(1, rowCount) << " bytes a record, 6 fields); peak resident "
        << BenchSupport::statusKilobytes("VmHWM:") / 1024 << " MiB for the whole run" << Qt::endl;

    // The grouped tree (97 districts, the persons below them) taking pushed
    // events; the model keeps the default flag, so each event also asks for
    // a re-read, which the burst shares (it goes out once the loop turns).
    const int treeEvents = arguments.value(3, QStringLiteral("1000")).toInt();
    // Never more than the in-place events, so the reference replays the beginning of the same
    // sequence.
    const int referenceEvents = qMin(treeEvents, arguments.value(4, QStringLiteral("20")).toInt());
    out << Qt::endl << "grouped tree, " << rowCount << " rows, " << treeEvents << " mixed events (inserts, renames, moves, deletes):" << Qt::endl;
    {
        TreeBench inPlace(metadata, body, false);
        EventStorm storm(21, rowCount + 1);
        const QVector<qint64> times = pushEvents(inPlace, storm, treeEvents);
        out << "  in place: median " << BenchSupport::percentile(times, 0.5) << " ms, 99th percentile "
            << BenchSupport::percentile(times, 0.99) << " ms, worst " << BenchSupport::percentile(times, 1.0)
            << " ms an event (targets <= 2 ms, <= 16 ms); tree equal to a fresh one: "
            << (inPlace.matchesFreshTree() ? "yes" : "NO") << Qt::endl;
        TreeBench reference(metadata, body, true);
        // The same seed, first new id and starting rows as above, so both trees take the same
        // events and their times can be compared.
        EventStorm same(21, rowCount + 1);
        const QVector<qint64> referenceTimes = pushEvents(reference, same, referenceEvents);
        out << "  reference, the tree rebuilt for every event: median " << BenchSupport::percentile(referenceTimes, 0.5)
            << " ms, worst " << BenchSupport::percentile(referenceTimes, 1.0) << " ms an event (" << referenceEvents
            << " events); tree equal to a fresh one: " << (reference.matchesFreshTree() ? "yes" : "NO") << Qt::endl;
    }
    const int smallRows = qMin(rowCount, 10000);
    const QByteArray smallBody = rowsBody(smallRows, 1);
    const int stormEvents = 1000;
    const int smallReference = qMin(stormEvents, arguments.value(5, QStringLiteral("200")).toInt());
    out << "grouped tree, " << smallRows << " rows, storms of " << stormEvents << " mixed events:" << Qt::endl;
    {
        TreeBench inPlace(metadata, smallBody, false);
        EventStorm storm(33, smallRows + 1);
        bool equal = true;
        qint64 spent = 0;
        // The storms follow one another on the same tree, so the second and third meet a list
        // already changed by the earlier ones. The comparison comes after each storm, outside its
        // timing, and is left out once one has failed.
        for (int round = 0; round < 3; ++round) {
            spent += totalMilliseconds(pushEvents(inPlace, storm, stormEvents));
            equal = equal && inPlace.matchesFreshTree();
        }
        out << "  in place: " << spent / 3 << " ms a storm (target <= 1000 ms); tree equal to a fresh one after each of 3: "
            << (equal ? "yes" : "NO") << Qt::endl;
        TreeBench reference(metadata, smallBody, true);
        EventStorm same(33, smallRows + 1);
        const qint64 referenceSpent = totalMilliseconds(pushEvents(reference, same, smallReference));
        // The reference runs only part of a storm and is scaled up: 800 ms for 200 events gives
        // 800 x 1000 / 200 = 4000 ms. As the list changes along the way, this is an estimate.
        out << "  reference, rebuilt for every event: " << referenceSpent << " ms for the first " << smallReference
            << " events, about " << referenceSpent * stormEvents / qMax(1, smallReference) << " ms a storm" << Qt::endl;
    }
    return 0;
}
