/*
 * Checks CIntercomNumbersPlansModel over an RPC connection to a test peer. A test first sets the
 * reply the peer will give, then builds or saves the model, waits with settle() and compares the
 * whole plan as one string made by dump(). The hub and the peer are created once and shared by the
 * tests, so a test that counts frames or messages clears them before the step it watches. The
 * reply must be in place before the call that asks for it, because the model's constructor already
 * sends the read.
 */
#include "cconverter.h"
#include "cexecutor.h"
#include "cintercomnumbersplansmodel.h"
#include "cpeersectionstore.h"
#include "clighthub.h"
#include "crpccontroller.h"
#include "crpcserver.h"
#include "ctestpeer.h"
#include "cobjectlist.h"
#include "ctreeitem.h"
#include "rpctestsupport.h"

#include <QAbstractItemModelTester>
#include <QLoggingCategory>
#include <QMutex>
#include <QSignalSpy>
#include <QtTest>

namespace {

// The peer's replies and its kept frames are both looked up by this call text, so it has to match
// what the model sends, parameter names included.
const QByteArray selectFunction = "selectData(section, params)";
const QByteArray updateFunction = "updateData(section, params)";
const QByteArray deleteFunction = "deleteData(section, params)";
// Typed columns come first; the names after the ampersand give the order of the cells, so a reply
// row is the device id followed by the plan text.
const QByteArray planMetadata = "id:int\nplan:text\n&id\nplan\n";
constexpr int device = 7;

// The debug lines written while a collector is installed, as "category: text".
QMutex tracedLock;
QStringList traced;

// While installed, this handler takes the place of normal output: debug lines are collected and
// messages of other types are dropped. The lock is needed because Qt calls the handler in
// whichever thread logs.
void traceMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtDebugMsg)
        return;
    QMutexLocker locker(&tracedLock);
    traced << QString::fromLatin1(context.category) + QStringLiteral(": ") + message;
}

} // namespace

class TestIntercomPlan : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void read_data();
    void read();
    void unusableReplyKeepsPlan_data();
    void unusableReplyKeepsPlan();
    void writtenText();
    void deleteSendsText();
    void masters();
    void numbersStayInThePlan_data();
    void numbersStayInThePlan();
    void largestNumberIsKept();
    void renumber();
    void hoverAndDrop();
    void removeAndMoveByPosition();
    void failedSaveKeepsPlan();
    void hoveredForgottenOnRebuild();
    void rebuildIsTracedInPersonsCategory();

private:
    // Waits until every reply sent before has been handled.
    void settle();
    // A model of the device whose read got the plan text.
    CIntercomNumbersPlansModel *load(const QString &plan, int replyDevice = device);
    // "number:abonent,abonent;..." of the rows, checking the row items on the way.
    static QString dump(const CIntercomNumbersPlansModel &model);
    static QVariantMap innerParams(const CTestPeer::Frame &frame);

    CLightHub *hub = nullptr;
    CTestPeer *peer = nullptr;
};

// The hub has to be in g_DATAPROVIDER and the connection active before a test builds a model.
// Frames are kept from the start so that tests can inspect what was sent.
void TestIntercomPlan::initTestCase()
{
    RpcTest::requireTestCertificates();
    // A failed check inside a helper only leaves that helper, so the failure has to be looked up
    // here to stop the setup.
    if (QTest::currentTestFailed())
        return;
    hub = new CLightHub;
    g_DATAPROVIDER = hub;
    peer = RpcTest::startPeer();
    QVERIFY(peer);
    peer->setKeepFrames(true);
    CRpcServer *server = RpcTest::connectServer(hub->rpcController(), 3, *peer);
    QTRY_VERIFY_WITH_TIMEOUT(server->isActive(), 10000);
    // The content of this row does not matter: settle() only counts that the reply has arrived.
    peer->answerTable("settle(params)", {}, { { 0 } });
}

// The global pointer is cleared before the hub is released, so nothing reaches a released hub
// through it. The peer goes last, after its client.
void TestIntercomPlan::cleanupTestCase()
{
    g_DATAPROVIDER = nullptr;
    RpcTest::releaseHub(hub);
    delete peer;
}

// Sends a marker call to server 3, the same server the models use, and waits for its answer. By
// then the replies to calls made earlier on that connection have been handled, which spares the
// tests fixed delays.
void TestIntercomPlan::settle()
{
    CExecutor marker;
    QSignalSpy done(&marker, &CExecutor::executed);
    marker.execute("settle(params)", {}, 3);
    QTRY_COMPARE(done.count(), 1);
}

// Sets the reply, builds the model and waits for its read. The test object is the parent, so a
// model is still destroyed when a failing check leaves the test before its delete.
CIntercomNumbersPlansModel *TestIntercomPlan::load(const QString &plan, int replyDevice)
{
    peer->answerTable(selectFunction, planMetadata, { { replyDevice, plan } });
    auto *model = new CIntercomNumbersPlansModel(3, device, this);
    settle();
    return model;
}

// Number 5 with abonents 1 and 2 followed by an empty number 6 gives "5:1,2;6:", and an empty plan
// gives an empty string. A row with a wrong type, server, parent or delegate returns a "bad ..."
// text instead, so the caller's comparison fails and names the place.
QString TestIntercomPlan::dump(const CIntercomNumbersPlansModel &model)
{
    QStringList numbers;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex number = model.index(row, 0);
        const CTreeItem *item = model.item(number);
        // The item id of a number row is its one-based position, not the number itself: number 5
        // in the first row has id 1.
        if (item->itemId != row + 1 || item->itemType != "IntercomNumber" || item->itemServer != 3
            || model.itemDelegate(number) != "IntercomNumber.qml")
            return QStringLiteral("bad number row %1").arg(row);
        QStringList abonents;
        for (int at = 0; at < model.rowCount(number); ++at) {
            const QModelIndex abonent = model.index(at, 0, number);
            if (model.item(abonent)->itemType != "IntercomAbonent" || model.parent(abonent) != number
                || model.itemDelegate(abonent) != "IntercomAbonent.qml")
                return QStringLiteral("bad abonent row %1/%2").arg(row).arg(at);
            abonents << abonent.data(257).toString();
        }
        numbers << number.data(258).toString() + ':' + abonents.join(',');
    }
    return numbers.join(';');
}

// The section's own parameters travel as an encoded list inside the frame's "params" value. The
// first map is returned, or an empty one if the list is empty.
QVariantMap TestIntercomPlan::innerParams(const CTestPeer::Frame &frame)
{
    return CPeerSectionStore::paramsList(frame.params.value("params").toByteArray()).value(0);
}

// Text that is not a JSON array reads as an empty plan. The other rows fix which entries survive
// and in what order.
void TestIntercomPlan::read_data()
{
    QTest::addColumn<QString>("plan");
    QTest::addColumn<QString>("expected");
    QTest::newRow("not an array") << R"({"number": 1, "abonents": [1]})" << "";
    QTest::newRow("no json") << "[{number" << "";
    QTest::newRow("empty") << "[]" << "";
    QTest::newRow("whole float") << R"([{"number": 2.0, "abonents": [1.0]}])" << "2:1";
    // The numbers 2.5, "2", 0, -4 and the missing one drop their whole entry. Number 3 stays but
    // loses the abonents 0, -1, "5" and 6.5, while the repeated 4 is kept twice.
    QTest::newRow("skipped numbers")
        << R"([{"number": 2.5, "abonents": [1]}, {"number": "2", "abonents": [1]},
              {"number": 0, "abonents": [1]}, {"number": -4}, {"abonents": [1]},
              {"number": 3, "abonents": [4, 0, 4, -1, "5", 6.5]}])"
        << "3:4,4";
    // The later entry for 3 replaces the earlier one instead of merging with it, so abonent 1 is
    // gone.
    QTest::newRow("repeated number replaces")
        << R"([{"number": 3, "abonents": [1]}, {"number": 1}, {"number": 3, "abonents": [2]}])" << "1:;3:2";
    // A number whose abonents are not an array is kept with an empty list; only elements that are
    // not objects are skipped.
    QTest::newRow("not objects, not arrays")
        << R"([5, "x", {"number": 9, "abonents": "1"}, {"number": 4, "abonents": {"a": 1}}])" << "4:;9:";
    // Numbers are sorted, but the abonents of 11 keep their stored order 2, 1.
    QTest::newRow("ascending") << R"([{"number": 20}, {"number": 3}, {"number": 11, "abonents": [2, 1]}])"
                               << "3:;11:2,1;20:";
}

void TestIntercomPlan::read()
{
    QFETCH(QString, plan);
    QFETCH(QString, expected);
    peer->clearFrames();
    CIntercomNumbersPlansModel *model = load(plan);
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(dump(*model), expected);
    const QList<CTestPeer::Frame> reads = peer->frames(selectFunction);
    QCOMPARE(reads.size(), 1);
    QCOMPARE(reads.first().params.value("section").toString(), QString("IntercomNumbersPlans"));
    // The read sends the device id and nothing else; comparing the whole map also catches an extra
    // parameter.
    QCOMPARE(innerParams(reads.first()), (QVariantMap { { ":id", device } }));
    delete model;
}

// The cases are a row without its plan cell, a row for device 8 instead of 7, a JSON object where
// an array is expected, and broken JSON.
void TestIntercomPlan::unusableReplyKeepsPlan_data()
{
    QTest::addColumn<QByteArray>("metadata");
    QTest::addColumn<QVariantList>("row");
    QTest::newRow("one cell") << planMetadata << QVariantList { device };
    QTest::newRow("other device") << planMetadata << QVariantList { device + 1, "[]" };
    QTest::newRow("no array") << planMetadata << QVariantList { device, "{}" };
    QTest::newRow("no json") << planMetadata << QVariantList { device, "[[[" };
}

// A reply that cannot be applied leaves the edited plan and its rows alone.
void TestIntercomPlan::unusableReplyKeepsPlan()
{
    QFETCH(QByteArray, metadata);
    QFETCH(QVariantList, row);
    CIntercomNumbersPlansModel *model = load(R"([{"number": 5, "abonents": [1, 2]}])");
    // The added number 6 exists only in the model, so a reply that was wrongly applied would show
    // up as its loss.
    model->appendNumber();
    QCOMPARE(dump(*model), QString("5:1,2;6:"));
    peer->answerTable(updateFunction, metadata, { row.toVector() });
    model->save();
    settle();
    QCOMPARE(dump(*model), QString("5:1,2;6:"));
    // The rows and the text to be saved are checked separately, since the next save sends the
    // text.
    QVERIFY(model->planText().contains("\"number\": 6"));
    delete model;
}

// Covers both directions of a save: the exact bytes sent, and the plan in the reply taking the
// place of the edited one.
void TestIntercomPlan::writtenText()
{
    CIntercomNumbersPlansModel *model = load("[]");
    peer->clearFrames();
    peer->answerTable(updateFunction, planMetadata, { { device, QString("[]") } });
    model->save();
    settle();
    QCOMPARE(innerParams(peer->frames(updateFunction).first()).value(":plan"), QVariant(QByteArray("[\n]\n")));
    // Comparing two variants can convert between string and byte array, so the type is checked on
    // its own.
    QCOMPARE(innerParams(peer->frames(updateFunction).first()).value(":plan").type(), QVariant::ByteArray);

    // The reply lists 12 before 2. Applying it sorts the numbers, yet leaves the abonents 3, 3, 1
    // in order with their repeat.
    const QString stored = R"([{"number": 12, "abonents": [3, 3, 1]}, {"number": 2}])";
    peer->answerTable(updateFunction, planMetadata, { { device, stored } });
    model->save();
    settle();
    QCOMPARE(dump(*model), QString("2:;12:3,3,1"));
    // The text is compared byte for byte: four-space indents, "abonents" before "number", empty
    // arrays over two lines and a closing line break.
    const QByteArray expected = "[\n"
                                "    {\n"
                                "        \"abonents\": [\n"
                                "        ],\n"
                                "        \"number\": 2\n"
                                "    },\n"
                                "    {\n"
                                "        \"abonents\": [\n"
                                "            3,\n"
                                "            3,\n"
                                "            1\n"
                                "        ],\n"
                                "        \"number\": 12\n"
                                "    }\n"
                                "]\n";
    QCOMPARE(model->planText(), expected);
    peer->clearFrames();
    model->save();
    settle();
    const QVariantMap sent = innerParams(peer->frames(updateFunction).first());
    QCOMPARE(sent, (QVariantMap { { ":id", device }, { ":plan", expected } }));
    delete model;
}

// A delete sends the plan as the string "[]", whereas a save sends a byte array. The reply row has
// a single cell, so the emptied rows cannot come from a plan text in it.
void TestIntercomPlan::deleteSendsText()
{
    CIntercomNumbersPlansModel *model = load(R"([{"number": 1, "abonents": [4]}])");
    peer->clearFrames();
    peer->answerTable(deleteFunction, planMetadata, { { 1 } });
    model->remove();
    settle();
    const QVariant plan = innerParams(peer->frames(deleteFunction).first()).value(":plan");
    QCOMPARE(plan.type(), QVariant::String);
    QCOMPARE(plan.toString(), QString("[]"));
    QCOMPARE(innerParams(peer->frames(deleteFunction).first()).value(":id"), QVariant(device));
    QCOMPARE(dump(*model), QString());
    delete model;
}

// New numbers continue from the highest one, or from 1 in an empty plan. The returned report gives
// the count and the first and last number.
void TestIntercomPlan::masters()
{
    CIntercomNumbersPlansModel *model = load("[]");
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model->appendNumbers(3),
        QString("<p>Append numbers: <b>3</b><p><p>First number: <b>1</b><p><p>Last number: <b>3</b><p>"));
    QCOMPARE(dump(*model), QString("1:;2:;3:"));
    QCOMPARE(model->clearNumbers(), QString("<p>Remove numbers: <b>3</b><p>"));
    model->appendNumber();
    QCOMPARE(dump(*model), QString("1:"));
    delete model;

    model = load(R"([{"number": 5, "abonents": [1]}, {"number": 9}])");
    // The highest number is 9, so two more are 10 and 11; the gap between 5 and 9 is not filled.
    QCOMPARE(model->appendNumbers(2),
        QString("<p>Append numbers: <b>2</b><p><p>First number: <b>10</b><p><p>Last number: <b>11</b><p>"));
    model->appendNumber();
    QCOMPARE(dump(*model), QString("5:1;9:;10:;11:;12:"));
    // The last number is reported as first + count - 1, so a count of 0 after 12 gives first 13
    // and last 12.
    QCOMPARE(model->appendNumbers(0),
        QString("<p>Append numbers: <b>0</b><p><p>First number: <b>13</b><p><p>Last number: <b>12</b><p>"));
    // Filling replaces the plan: the five numbers are removed first, and with a count of 0 nothing
    // follows, hence 100 and 99 in the report.
    QCOMPARE(model->fillNumbers(0, 100),
        QString("<p>Remove numbers: <b>5</b><p><p>Append numbers: <b>0</b><p>"
                "<p>First number: <b>100</b><p><p>Last number: <b>99</b><p>"));
    QCOMPARE(dump(*model), QString());
    delete model;
}

// The plan holds the numbers 1 to 2147483647 (a read drops any other): a
// request past them changes nothing and is refused with a message.
void TestIntercomPlan::numbersStayInThePlan_data()
{
    QTest::addColumn<QString>("plan");
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("expected");
    const QString full = R"([{"number": 2147483646, "abonents": [1]}, {"number": 2147483647, "abonents": [2]}])";
    const QString kept = "2147483646:1;2147483647:2";
    QTest::newRow("append past the last") << full << "append" << kept;
    QTest::newRow("two past the last") << full << "append 2" << kept;
    // 2147483647 alone would still fit, but the second number would not, so neither is added.
    QTest::newRow("two past one below the last")
        << R"([{"number": 2147483646, "abonents": [1]}])" << "append 2" << "2147483646:1";
    QTest::newRow("fill from 0") << full << "fill 3 0" << kept;
    QTest::newRow("fill from -1") << full << "fill 3 -1" << kept;
    // Three numbers from 2147483646 would end at 2147483648. The old numbers survive, so the range
    // is checked before the plan is cleared.
    QTest::newRow("fill past the last") << full << "fill 3 2147483646" << kept;
    QTest::newRow("renumber to 0") << full << "renumber 2147483646 0" << kept;
    QTest::newRow("renumber to -5") << full << "renumber 2147483647 -5" << kept;
}

void TestIntercomPlan::numbersStayInThePlan()
{
    QFETCH(QString, plan);
    QFETCH(QString, request);
    QFETCH(QString, expected);
    CIntercomNumbersPlansModel *model = load(plan);
    hub->messages.clear();
    const QStringList words = request.split(' ');
    // Stays null for the requests that return no report, which is how the check below tells them
    // apart.
    QString report;
    if (words.first() == "append" && words.size() == 1)
        model->appendNumber();
    else if (words.first() == "append")
        report = model->appendNumbers(words.at(1).toInt());
    else if (words.first() == "fill")
        report = model->fillNumbers(words.at(1).toInt(), words.at(2).toInt());
    else
        model->saveNumber(words.at(1).toInt(), words.at(2).toInt());
    QCOMPARE(dump(*model), expected);
    QCOMPARE(hub->messages.size(), 1);
    QCOMPARE(hub->messages.first().text, QString("The numbers of a plan are 1 to 2147483647"));
    if (!report.isNull())
        QCOMPARE(report, QString("<p>The numbers of a plan are 1 to 2147483647<p>"));

    // Saved and read again, the plan is the same.
    peer->clearFrames();
    model->save();
    settle();
    const QList<CTestPeer::Frame> writes = peer->frames(updateFunction);
    QCOMPARE(writes.size(), 1);
    // The text just sent is given back as a read reply, which would expose a number that was
    // accepted in memory but dropped on reading.
    CIntercomNumbersPlansModel *reread = load(innerParams(writes.first()).value(":plan").toString());
    QCOMPARE(dump(*reread), expected);
    delete reread;
    delete model;
}

// The upper limit itself is allowed: one number after 2147483646 is exactly 2147483647.
// Renumbering the other to 1 then puts it in front.
void TestIntercomPlan::largestNumberIsKept()
{
    CIntercomNumbersPlansModel *model = load(R"([{"number": 2147483646}])");
    QCOMPARE(model->appendNumbers(1),
        QString("<p>Append numbers: <b>1</b><p><p>First number: <b>2147483647</b><p>"
                "<p>Last number: <b>2147483647</b><p>"));
    model->saveNumber(2147483646, 1);
    QCOMPARE(dump(*model), QString("1:;2147483647:"));
    delete model;
}

// A number can only move to a free one, and a request naming an absent number changes nothing.
void TestIntercomPlan::renumber()
{
    CIntercomNumbersPlansModel *model = load(R"([{"number": 5, "abonents": [1, 2]}, {"number": 9, "abonents": [3]}])");
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy resets(model, &QAbstractItemModel::modelReset);
    // 9 is already taken, so the plan stays as it was, but the model is still reset once and views
    // read the old number again.
    model->saveNumber(5, 9);
    QCOMPARE(dump(*model), QString("5:1,2;9:3"));
    QCOMPARE(resets.count(), 1);
    model->saveNumber(4, 8);
    QCOMPARE(dump(*model), QString("5:1,2;9:3"));
    model->saveNumber(5, 7);
    QCOMPARE(dump(*model), QString("7:1,2;9:3"));
    // Clearing empties the abonents of 7 and keeps its row, while removing 9 takes the row away.
    // 40 does not exist and is ignored.
    model->clearNumber(7);
    model->removeNumber(9);
    model->removeNumber(40);
    QCOMPARE(dump(*model), QString("7:"));
    delete model;
}

// The hovered number is the target of a drop: it is set first, used by the next append and then
// forgotten.
void TestIntercomPlan::hoverAndDrop()
{
    CIntercomNumbersPlansModel *model = load(R"([{"number": 1, "abonents": [10]}, {"number": 2, "abonents": [20, 21]}])");
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy changes(model, &QAbstractItemModel::dataChanged);
    const QModelIndex two = model->index(1, 0);
    // Hovering an abonent marks the number above it, so a drop onto a child row lands in the right
    // number.
    model->setHovered(model->index(1, 0, two));
    QVERIFY(model->isHovered(two));
    QVERIFY(!model->isHovered(model->index(1, 0, two)));
    QCOMPARE(changes.count(), 1);
    model->appendAbonent(30);
    QCOMPARE(dump(*model), QString("1:10;2:20,21,30"));
    QCOMPARE(model->item(model->index(2, 0, two))->itemId, 2);
    QVERIFY(!model->isHovered(two));

    // Without a hovered row nothing is added.
    model->appendAbonent(31);
    QCOMPARE(dump(*model), QString("1:10;2:20,21,30"));

    model->setHovered(model->index(0, 0));
    // 10 already belongs to the number and the second 11 is a repeat, so both are skipped; 0 and
    // -2 are added as given.
    model->appendAbonents({ 10, 11, 11, 0, -2 });
    QCOMPARE(dump(*model), QString("1:10,11,0,-2;2:20,21,30"));
    model->setHovered(model->index(1, 0));
    // 21 is already in number 2, so the single append leaves the list alone as well.
    model->appendAbonent(21);
    QCOMPARE(dump(*model), QString("1:10,11,0,-2;2:20,21,30"));
    delete model;
}

// Entries are taken by position, so a person kept twice in a number keeps
// one entry per row and a later save loses nothing.
void TestIntercomPlan::removeAndMoveByPosition()
{
    CIntercomNumbersPlansModel *model = load(R"([{"number": 4, "abonents": [1, 2, 1, 3]}])");
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const QModelIndex four = model->index(0, 0);
    // Builds a new index for each step, since the entry at a given row changes with every move.
    auto at = [&](int row) { return model->index(row, 0, four); };

    // The first entry cannot go up, the last cannot go down, and a number row is not an abonent:
    // all four calls are without effect.
    model->moveUp(at(0));
    model->moveDown(at(3));
    model->removeAbonent(four);
    model->moveUp(four);
    QCOMPARE(dump(*model), QString("4:1,2,1,3"));

    // Row 2 holds the second 1, which trades places with 3. A search by value would have moved the
    // 1 in row 0 instead.
    model->moveDown(at(2));
    QCOMPARE(dump(*model), QString("4:1,2,3,1"));
    // The stored text has to follow the rows, or a save would send the old order.
    QVERIFY(model->planText().contains("1,\n            2,\n            3,\n            1\n"));
    model->moveUp(at(2));
    QCOMPARE(dump(*model), QString("4:1,3,2,1"));
    model->moveUp(at(1));
    QCOMPARE(dump(*model), QString("4:3,1,2,1"));

    // Removes the 1 in row 1 only; the other 1 at the end stays until it is removed by its own
    // row.
    model->removeAbonent(at(1));
    QCOMPARE(dump(*model), QString("4:3,2,1"));
    QVERIFY(model->planText().contains("3,\n            2,\n            1\n"));
    model->removeAbonent(at(2));
    QCOMPARE(dump(*model), QString("4:3,2"));
    delete model;
}

// An error reply shows the server's text as one error message and keeps the unsaved number 2, so
// the operator can save again.
void TestIntercomPlan::failedSaveKeepsPlan()
{
    CIntercomNumbersPlansModel *model = load(R"([{"number": 1}])");
    model->appendNumber();
    hub->messages.clear();
    peer->answerError(updateFunction, 5, "Plan is locked");
    model->save();
    settle();
    QCOMPARE(hub->messages.size(), 1);
    QCOMPARE(hub->messages.first().type, CMessageWidget::Error);
    QCOMPARE(hub->messages.first().text, QString("Plan is locked"));
    QCOMPARE(dump(*model), QString("1:;2:"));
    delete model;
}

// The hovered row goes with the rows it belonged to.
void TestIntercomPlan::hoveredForgottenOnRebuild()
{
    CIntercomNumbersPlansModel *model = load(R"([{"number": 1}, {"number": 2}])");
    model->setHovered(model->index(1, 0));
    // Removing the hovered number must not pass the hover on to the row that remains, otherwise
    // the next abonent would be added to number 1.
    model->removeNumber(2);
    QVERIFY(!model->isHovered(model->index(0, 0)));
    model->appendAbonent(5);
    QCOMPARE(dump(*model), QString("1:"));
    model->setHovered(model->index(0, 0));
    // Renumbering also rebuilds the rows, so the hover is gone although the number lives on as 2,
    // and the append adds nothing.
    model->saveNumber(1, 2);
    model->appendAbonent(5);
    model->appendNumber();
    QCOMPARE(dump(*model), QString("2:;3:"));
    delete model;
}

// The model's debug lines belong to the persons, not to the record sets.
void TestIntercomPlan::rebuildIsTracedInPersonsCategory()
{
    // Debug output of the category has to be switched on before the model is loaded, because the
    // line is written during the load.
    QLoggingCategory::setFilterRules(QStringLiteral("tessarin.persons.debug=true"));
    const QtMessageHandler previous = qInstallMessageHandler(traceMessage);
    CIntercomNumbersPlansModel *model = load(R"([{"number": 1, "abonents": [2]}])");
    // The old handler and the rules are restored before any check, as a failing check returns at
    // once and would leave them changed for later tests.
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    QMutexLocker locker(&tracedLock);
    const QStringList lines = traced;
    traced.clear();
    locker.unlock();
    QCOMPARE(dump(*model), QString("1:2"));
    // The list is searched for the complete line, so the same text under another category does not
    // count.
    QVERIFY2(lines.contains(QStringLiteral("tessarin.persons: IS UPDATED!")), qPrintable(lines.join('\n')));
    delete model;
}

// The generated moc file is included below because the Q_OBJECT class is declared in a source
// file, not in a header.
QTEST_MAIN(TestIntercomPlan)
#include "tst_intercomplan.moc"
