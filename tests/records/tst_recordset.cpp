/*
 * Feeds hand-made metadata, reply bodies and pushed events to a record set and compares the
 * outcome as short texts, signal counts and index rows. A test that merges reads metadata first,
 * because the field names decide which value of a body is the id and which column a name reads.
 * Row order and the row index of each server are checked side by side, since a merge, a trim or a
 * delete can shift the rows of servers that were not addressed. The last test drives a
 * single-record item instead, by emitting its event signal directly.
 */
#include "cpeersectionstore.h"
#include "cobjectitem.h"
#include "recordsetprobe.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Encodes rows into the byte form that merge() takes. The same form can also stand as one value
// inside a record, which columnAccessors uses for its "data" column.
QByteArray body(const TRows &rows)
{
    return CPeerSectionStore::table(rows);
}

// Gives texts such as "0=id:Std|1=name:Std". QMap iterates by ascending key, so the text is
// stable, and an empty map gives an empty text.
QString headerText(const CObject &set)
{
    QStringList parts;
    const QMap<int, SHeader> headers = set.headers();
    for (auto it = headers.cbegin(); it != headers.cend(); ++it)
        parts << QStringLiteral("%1=%2:%3").arg(it.key()).arg(it.value().name, it.value().type);
    return parts.join('|');
}

// "id@server" of every record, in row order.
QString recordText(const CObject &set)
{
    QStringList parts;
    for (const SRecord &record : set.records())
        parts << QStringLiteral("%1@%2").arg(record.id).arg(record.server);
    return parts.join(' ');
}

// Every index entry names the row of a record with that id and server, and
// every record of an id above 0 has its entry.
bool indexMatches(const CObject &set)
{
    const QVector<SRecord> records = set.records();
    const QMap<int, CRowIndex> indexes = set.rowIndexes();
    for (auto server = indexes.cbegin(); server != indexes.cend(); ++server) {
        const QMap<int, int> entries = server.value().entries();
        for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
            // The size test has to come first: an entry left over from a longer record list would
            // otherwise reach at() with a row past the end.
            if (it.key() >= records.size() || records.at(it.key()).id != it.value()
                || records.at(it.key()).server != server.key())
                return false;
        }
    }
    // The opposite direction is needed as well, because an index with no entries passes the loop
    // above. Ids of 0 and below are left out since such records may repeat and carry no entry.
    for (int row = 0; row < records.size(); ++row) {
        if (records.at(row).id > 0 && !indexes.value(records.at(row).server).rows(records.at(row).id).contains(row))
            return false;
    }
    return true;
}

// The rows an index holds for the id.
QVector<int> indexRows(const CObject &set, int server, int id)
{
    // value() gives a default index for a server that has none, without adding it to the map. The
    // rows are copied into a QVector so that a test can compare them with a literal list.
    const CRowIndex::Rows rows = set.rowIndexes().value(server).rows(id);
    return QVector<int>(rows.begin(), rows.end());
}

} // namespace

// The record set base without servers: metadata, merging, the row index, the
// local changes and the column accessors.
class TestRecordSet : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs the private slots in this order. The slot ending in _data is not a test itself
    // but supplies the rows for its namesake.
    void metadataParsing_data();
    void metadataParsing();
    void mergesServersByIdKeepingPlaces();
    void clearingReplyMovesServerBehindOthers();
    void idZeroAndMinusOneRows();
    void keyColumnWithoutIdField();
    void pushedInsertMergesOrTrims();
    void deleteReindexesEveryServer();
    void updateSkipsMissingValues();
    void columnAccessors();
    void customDataAddsField();
    void singleRecordEventQueue();
};

void TestRecordSet::metadataParsing_data()
{
    QTest::addColumn<QByteArray>("metadata");
    QTest::addColumn<QString>("headers");
    QTest::addColumn<QStringList>("fields");

    // These are the headers and fields that metadataParsing loads first. A row that expects them
    // says that this part of the new metadata was not taken over.
    const QString old = "0=id:Std|1=old:Std";
    const QStringList oldFields { "id", "old" };
    QTest::newRow("two plain columns")
        << QByteArray("id:Std\nname:Std&id\nname") << "0=id:Std|1=name:Std" << QStringList { "id", "name" };
    QTest::newRow("header part without line feed")
        << QByteArray("id:Std&a\nb") << old << QStringList { "a", "b" };
    // The field part "id" holds no line feed, so the old field list stays although the headers are
    // replaced.
    QTest::newRow("single field") << QByteArray("id:Std\nname:Std\n&id") << "0=id:Std|1=name:Std" << oldFields;
    QTest::newRow("no ampersand") << QByteArray("x:Std\ny:Link") << "0=x:Std|1=y:Link" << oldFields;
    QTest::newRow("leading ampersand") << QByteArray("&p\nq") << old << QStringList { "p", "q" };
    // Names and types are trimmed, and text after a second colon is dropped. The line without a
    // colon uses up no number, so "c" gets 2 and not 3.
    QTest::newRow("spaces, carriage return, a line without colon")
        << QByteArray("a:Std\n name : Std \r\nbad line\nc:Link:extra\n") << "0=a:Std|1=name:Std|2=c:Link"
        << oldFields;
    // The expected first field keeps its carriage return, while the one at the very end of the
    // part is gone.
    QTest::newRow("field part in CRLF lines")
        << QByteArray("id:Std\n&id\r\nname\r\n") << "0=id:Std" << QStringList { "id\r", "name" };
    // The header part does contain line feeds, so it replaces the old headers even though none of
    // its lines is accepted.
    QTest::newRow("no line accepted replaces the headers")
        << QByteArray("junk\n\n&") << QString() << oldFields;
    // The zero byte is added as a separate array because a QByteArray built from a literal would
    // itself stop there and the rest would never reach the parser.
    QTest::newRow("zero byte ends the text")
        << QByteArray("id:Std\nn:Std\n&id\nn") + QByteArray(1, '\0') + QByteArray("x:Std\n&x\ny")
        << "0=id:Std|1=n:Std"
        << QStringList { "id", "n" };
}

void TestRecordSet::metadataParsing()
{
    QFETCH(QByteArray, metadata);
    QFETCH(QString, headers);
    QFETCH(QStringList, fields);
    RecordSetProbe set;
    // Known metadata goes in first, so a part that was left alone can be told from one that was
    // parsed as empty.
    set.readMetadata("id:Std\nold:Std\n&id\nold");
    set.readMetadata(metadata);
    QCOMPARE(headerText(set), headers);
    QCOMPARE(set.fields(), fields);
}

void TestRecordSet::mergesServersByIdKeepingPlaces()
{
    RecordSetProbe set;
    QSignalSpy updated(&set, &CObject::updated);
    set.readMetadata("id:Std\nname:Std\n&id\nname");
    set.merge(body({ { 1, "a" }, { 2, "b" } }), 1);
    // Id 2 is held by both servers. A record is identified by server and id together, so this adds
    // row 2 instead of changing row 1.
    set.merge(body({ { 2, "x" }, { 7, "y" } }), 2);
    QCOMPARE(recordText(set), QString("1@1 2@1 2@2 7@2"));
    QCOMPARE(set.servers(), (QList<int> { 1, 2 }));
    QCOMPARE(updated.count(), 2);

    // Server 1 again: its record 2 changes in place, 9 comes last.
    set.merge(body({ { 2, "b2" }, { 9, "c" } }), 1);
    QCOMPARE(recordText(set), QString("1@1 2@1 2@2 7@2 9@1"));
    QCOMPARE(set.name(1, -1), QString("b2"));
    QCOMPARE(set.name(2, -1), QString("x"));
    QVERIFY(indexMatches(set));

    // An empty body changes nothing and emits nothing.
    set.merge(QByteArray(), 1);
    QCOMPARE(updated.count(), 3);
}

void TestRecordSet::clearingReplyMovesServerBehindOthers()
{
    RecordSetProbe set;
    set.readMetadata("id:Std\nname:Std\n&id\nname");
    set.merge(body({ { 1, "a" }, { 2, "b" } }), 1);
    set.merge(body({ { 2, "x" }, { 7, "y" } }), 2);

    // The flag drops the rows of server 1 before the new one is added: "1@1 2@1 2@2 7@2" loses
    // rows 0 and 1, and 5 goes to the end. Record 7 of server 2 thereby moves from row 3 to row 1.
    set.merge(body({ { 5, "e" } }), 1, true);
    QCOMPARE(recordText(set), QString("2@2 7@2 5@1"));
    // Server 2's rows moved up: its index names their new rows.
    QVERIFY(indexMatches(set));
    QCOMPARE(indexRows(set, 2, 7), (QVector<int> { 1 }));
    QCOMPARE(set.rowOf(2, 7), 1);
    QCOMPARE(set.rowOf(1, 1), -1);

    QSignalSpy updated(&set, &CObject::updated);
    // A clearing reply without rows still removes what the server had, here 5@1, and is announced
    // once.
    set.merge(body({}), 1, true);
    QCOMPARE(recordText(set), QString("2@2 7@2"));
    QCOMPARE(updated.count(), 1);
    QVERIFY(indexMatches(set));
}

void TestRecordSet::idZeroAndMinusOneRows()
{
    RecordSetProbe set;
    set.readMetadata("id:Std\nname:Std\n&id\nname");
    // Five rows go in and three records come out: the row with id -1 and the empty row are
    // dropped.
    const QByteArray rows = body({ { -1, "gone" }, { 0, "b" }, { 0, "c" }, { 4, "d" }, {} });
    set.merge(rows, 1);
    QCOMPARE(recordText(set), QString("0@1 0@1 4@1"));
    // Rows with id 0 are never matched with held ones, so both are appended again, while id 4 is
    // found and stays a single record: 3 + 2 = 5. Only id 4 is indexed.
    set.merge(rows, 1);
    QCOMPARE(recordText(set), QString("0@1 0@1 4@1 0@1 0@1"));
    QCOMPARE(set.rowIndexes().value(1).size(), 1);
}

void TestRecordSet::keyColumnWithoutIdField()
{
    RecordSetProbe set;
    set.readMetadata("code:Std\nname:Std\n&code\nname");
    QCOMPARE(set.keyColumn(), 0);
    // With no field called "id", "code" in column 0 serves as the key. "abc" is no number and
    // yields id 0, and the second 5 changes row 0 within the same body, so its name ends as "a2".
    set.merge(body({ { 5, "a" }, { "abc", "b" }, { 5, "a2" } }), 3);
    QCOMPARE(recordText(set), QString("5@3 0@3"));
    QCOMPARE(set.name(0, -1), QString("a2"));
}

void TestRecordSet::pushedInsertMergesOrTrims()
{
    RecordSetProbe set;
    set.readMetadata("id:Std\nname:Std\noperation:Std\n&id\nname\noperation");
    set.merge(body({ { 1, "a", "x" }, { 2, "b", "x" } }), 1);
    set.merge(body({ { 3, "c", "x" } }), 2);
    QSignalSpy inserted(&set, &CObject::insertedRecord);
    QSignalSpy updated(&set, &CObject::updated);

    // A held id changes in place; "operation" is never written.
    set.execInsert(1, { { "id", 2 }, { "name", "B" }, { "operation", "insert" } });
    QCOMPARE(recordText(set), QString("1@1 2@1 3@2"));
    QCOMPARE(set.name(1, -1), QString("B"));
    QCOMPARE(set.CObject::value(1, "operation"), QVariant("x"));
    QCOMPARE(updated.count(), 1);
    QCOMPARE(inserted.count(), 0);

    // A pushed record without an id, or with id 0, is ignored, whereas merge() appends rows with
    // id 0.
    set.execInsert(1, { { "name", "no id" } });
    set.execInsert(1, { { "id", 0 } });
    QCOMPARE(set.recordsCount(), 3);

    // A limit drops the first record of whatever server; every index follows.
    set.setRecordLimit(3);
    // Three records are held, so a fourth pushes out row 0, which is 1@1, although the insert is
    // for server 2. Record 2 of server 1 slides from row 1 to row 0.
    set.execInsert(2, { { "id", 8 }, { "name", "h" } });
    QCOMPARE(recordText(set), QString("2@1 3@2 8@2"));
    QCOMPARE(inserted.count(), 1);
    QVERIFY(indexMatches(set));
    QCOMPARE(set.rowOf(1, 2), 0);
    QCOMPARE(set.servers(), (QList<int> { 1, 2 }));
}

void TestRecordSet::deleteReindexesEveryServer()
{
    RecordSetProbe set;
    set.readMetadata("id:Std\nname:Std\n&id\nname");
    set.merge(body({ { 1, "A" } }), 1);
    set.merge(body({ { 2, "B" } }), 2);
    // The servers now alternate as 1, 2, 1, so deleting row 0 shifts rows of both: 2@2 goes from 1
    // to 0 and 3@1 from 2 to 1.
    set.merge(body({ { 3, "C" } }), 1);
    QSignalSpy deleted(&set, &CObject::deletedRecord);
    set.execDelete(0);
    // Two rows are left by now, so row 5 does not exist and the call neither removes nor signals
    // anything.
    set.execDelete(5);
    QCOMPARE(recordText(set), QString("2@2 3@1"));
    QCOMPARE(deleted.count(), 1);
    QCOMPARE(indexRows(set, 2, 2), (QVector<int> { 0 }));
    QCOMPARE(indexRows(set, 1, 3), (QVector<int> { 1 }));
    QVERIFY(indexMatches(set));
}

void TestRecordSet::updateSkipsMissingValues()
{
    RecordSetProbe set;
    set.readMetadata("id:Std\nname:Std\nflags:Std\n&id\nname\nflags");
    set.merge(body({ { 1 }, { 2, "b", "f" } }), 1);
    QSignalSpy updated(&set, &CObject::updated);
    // Record 0 holds only its id. "name" belongs to column 1, which the record lacks, and an
    // update does not lengthen the value list.
    set.execUpdate(0, { { "name", "A" } });
    QCOMPARE(set.record(0).values.size(), 1);
    // "other" is no field of the set. It is passed over and does not keep "flags" from being
    // written.
    set.execUpdate(1, { { "flags", "g" }, { "other", 1 } });
    QCOMPARE(set.flags(1, -1), QString("g"));
    QCOMPARE(set.name(1, -1), QString("b"));
    set.execUpdate(9, { { "name", "x" } });
    QCOMPARE(updated.count(), 2);
}

void TestRecordSet::columnAccessors()
{
    RecordSetProbe set;
    set.readMetadata("id:Std\nname:Std\nchannel:SkudChannels\nname:Std\ndata:Std\n"
                     "&id\nname\nchannel_id\nchannel_name\ndata\nparent_id\nflags\ndescriptor");
    const QByteArray nested = body({ { 1, "a" }, { 2, "b" } });
    set.merge(body({ { 3, "Door", 12, "Front", nested, 8, "101", "d" } }), 1);

    // Five headers cover eight fields here. The header "channel" reads its value from "channel_id"
    // and its display text from "channel_name".
    QCOMPARE(set.CObject::value(0, "channel"), QVariant(12));
    QCOMPARE(set.CObject::view(0, "channel"), QString("Front"));
    QCOMPARE(set.CObject::id(0, 2), 12);
    QCOMPARE(set.CObject::id(0, 0), 3);
    QCOMPARE(set.CObject::value(0, QString()), QVariant(3));
    // A name without a column falls back to the record's id, as an empty name does, and not to an
    // invalid value.
    QCOMPARE(set.CObject::value(0, "nowhere"), QVariant(3));
    QCOMPARE(set.CObject::view(0, QString()), QString("Door"));
    QCOMPARE(set.CObject::view(0, "id"), QString("Door"));
    // "name" is the header of columns 1 and 3, and the later one wins.
    QCOMPARE(set.headerIndex("name"), 3);
    QCOMPARE(set.header(9).name, QString());
    QVERIFY(!set.CObject::value(0, 9).isValid());
    QCOMPARE(set.parent(0, -1), 8);
    QCOMPARE(set.flags(0, -7), QString("101"));
    QCOMPARE(set.descriptor(0, -1), QString("d"));
    QCOMPARE(set.CObject::link(0, "channel"), 12);
    QVERIFY(!set.CObject::value(4, 0).isValid());
    // The nested body is decoded into one array per row. A plain text such as "Door" or a number
    // such as 12 gives an empty array instead.
    QCOMPARE(set.CObject::array(0, "data"), (QJsonArray { QJsonArray { 1, "a" }, QJsonArray { 2, "b" } }));
    QVERIFY(set.CObject::array(0, "name").isEmpty());
    QVERIFY(set.CObject::array(0, 2).isEmpty());
}

void TestRecordSet::customDataAddsField()
{
    RecordSetProbe set;
    set.readMetadata("id:Std\nname:Std\n&id\nname");
    set.merge(body({ { 1, "a" }, { 2, "b" }, { 3 } }), 1);
    set.setCustomData(2, "view_date", "today");
    QCOMPARE(set.fields().last(), QString("view_date"));
    QCOMPARE(set.header(2).caption, QString("view_date"));
    QCOMPARE(set.header(2).type, QString("Std"));
    // Row 2 lacks "name": the value is appended where "name" would stand.
    QCOMPARE(set.record(2).values, (QVector<QVariant> { 3, "today" }));
    // The field exists by now, so no second one is added. Row 1 holds two values, which puts
    // "later" at position 2, where the name finds it.
    set.setCustomData(1, "view_date", "later");
    QCOMPARE(set.CObject::value(1, "view_date"), QVariant("later"));
    set.setCustomData(7, "view_date", "nowhere");
    QCOMPARE(set.recordsCount(), 3);
}

void TestRecordSet::singleRecordEventQueue()
{
    // No hub: nothing is read or sent, the queue still runs.
    CObjectItem item(nullptr, "Passes", 0, 0);
    QSignalSpy proposaled(&item, &CObjectItem::proposaled);
    QSignalSpy deleted(&item, &CObjectItem::deleted);
    const QString nullUid = QUuid().toString();
    QCOMPARE(item.subscribeUid(1), nullUid);

    // The uid matches the item's own despite the spaces around it. "operation" and "uid" are taken
    // out of the event, so only "surname" remains as context.
    emit item.eventReceiving(0, QVariant(),
        CConverter::array(QVariantMap { { "operation", "proposal" }, { "uid", "  " + nullUid + " " },
            { "surname", "Ivanov" } }));
    QCOMPARE(proposaled.count(), 1);
    QCOMPARE(item.eventContext(), (QVariantMap { { "surname", "Ivanov" } }));

    // A foreign uid raises no second signal, and the context of the previous event is gone as
    // well.
    emit item.eventReceiving(0, QVariant(),
        CConverter::array(QVariantMap { { "operation", "proposal" }, { "uid", QUuid::createUuid().toString() } }));
    QCOMPARE(proposaled.count(), 1);
    QVERIFY(item.eventContext().isEmpty());

    // Without an id, a queued delete of its server is its own.
    emit item.eventReceiving(0, QVariant(), CConverter::array(QVariantMap { { "operation", "delete" } }));
    // The item was made for server 0, so a delete from server 4 does not count.
    emit item.eventReceiving(4, QVariant(), CConverter::array(QVariantMap { { "operation", "delete" } }));
    QCOMPARE(deleted.count(), 1);
}

// Creates no application object, which is left to the caller. The result is 0 only when no test
// failed.
int runRecordSetTests(int argc, char **argv)
{
    TestRecordSet test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_recordset.moc"
