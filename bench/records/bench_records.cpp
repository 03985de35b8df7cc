// Figures of the record list: a select reply of many rows merged into it (the
// first read, a second read of the same rows, a read with clearing), pushed
// updates applied to it, and the memory its records take.
#include "benchsupport.h"
#include "cobjectlist.h"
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
        rows.append({ id, QStringLiteral("Person %1").arg(id), id % 97 + 1, QStringLiteral("District %1").arg(id % 97),
            QStringLiteral("0,0,1"), QStringLiteral("2026-12-%1 08:00:00").arg(id % 28 + 1) });
    }
    return CPeerSectionStore::table(rows);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    BenchSupport::installQuietLog();
    const QStringList arguments = app.arguments();
    const int rowCount = arguments.value(1, QStringLiteral("100000")).toInt();
    const int updateCount = arguments.value(2, QStringLiteral("10000")).toInt();
    QTextStream out(stdout);

    const QByteArray metadata = "id:Std\nname:Std\nparent:Districts\nflags:Std\nperiod:Std\n"
                                "&id\nname\nparent_id\nparent_name\nflags\nperiod";
    const QByteArray body = rowsBody(rowCount, 1);
    const QByteArray secondBody = rowsBody(rowCount / 2, 1);
    out << "bench_records: " << rowCount << " rows, reply body " << body.size() / 1024 << " KiB" << Qt::endl;

    // Each figure is the best of three runs: the first of anything pays for
    // fresh pages from the system.
    qint64 decodeTime = -1;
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
    QRandomGenerator random(15);
    for (int i = 0; i < updateCount; ++i) {
        const int id = int(random.bounded(rowCount)) + 1;
        events.append({ { QStringLiteral("operation"), QStringLiteral("update") }, { QStringLiteral("id"), id },
            { QStringLiteral("name"), QStringLiteral("Renamed %1").arg(i) } });
    }
    timer.restart();
    for (const QVariantMap &event : qAsConst(events))
        list.receivedEvent(1, QStringLiteral("Persons"), event);
    const qint64 updates = timer.elapsed();
    out << updateCount << " pushed updates: " << updates << " ms ("
        << (updates > 0 ? qint64(updateCount) * 1000 / updates : qint64(updateCount) * 1000) << " a second)"
        << Qt::endl;

    const qint64 held = qint64(heapAfter) - qint64(heapBefore);
    out << "memory of " << rowCount << " records with their index: " << held / (1024 * 1024) << " MiB of heap ("
        << held / qMax(1, rowCount) << " bytes a record, 6 fields); peak resident "
        << BenchSupport::statusKilobytes("VmHWM:") / 1024 << " MiB for the whole run" << Qt::endl;
    return 0;
}
