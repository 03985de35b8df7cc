/*
 * Tests the visor queue and its painted items without a server, a window or a QML page. Each test
 * builds a queue whose own record list is filled by a hand-made select reply, then pushes events
 * straight into that list and reads the result back through the model's rows. Records go in oldest
 * first and the model shows them newest first, so record and row numbers run in opposite
 * directions. The painting tests put such a queue behind a row item, or give a photo to an image
 * item, and compare pixels of an offscreen image.
 */
#include "ceventimage.h"
#include "ceventqueuedelegate.h"
#include "ceventroundimage.h"
#include "ceventsqueuemodel.h"
#include "clighthub.h"
#include "cpeersectionstore.h"
#include "journalfixture.h"
#include "queuefixture.h"

#include <QAbstractItemModelTester>
#include <QBuffer>
#include <QPainter>
#include <QDateTime>
#include <QtTest>

#include <memory>

namespace {

// The order here fixes the layout of each reply row. The nine Std columns take one value and the
// four reference columns take two, id and name, so a row has 17 values and the indexes after
// "person" are shifted: direction is 3, the district's name 9, photo 12, history 15 and category
// 16.
const QStringList queueColumns { "id:Std", "period:Std", "type:Std", "direction:Std", "person:Persons",
    "post:Posts", "district:Districts", "channel:SkudChannels", "photo:Std", "entry_camera:Std", "exit_camera:Std",
    "history:Std", "category:Std" };

// Channels 3 and 7 are watched. Each id stands between "v" and "c," so that a search for one id
// cannot hit part of a longer one.
const QString watched = "v3c,v7c,";


// One event row in the columns' order; a reference column gives id and name.
QVector<QVariant> eventRow(int id, const QDateTime &period, int type = 1, const QString &person = "Иванов Пётр",
    int entryCamera = 0, int exitCamera = 0)
{
    // The order must follow queueColumns, with an id and a name for each reference: 5 and the
    // person, 2 and the post, 4 and the district, 3 and the channel. Tests overwrite single values
    // by index, so a column added in the middle moves those indexes too.
    return { id, period, type, 1, 5, person, 2, "Охранник", 4, "Офис", 3, "Проходная", "", entryCamera, exitCamera,
        "", 1 };
}

// Rows must be given oldest first, and the caller owns the returned queue. The tests keep it in a
// local variable, so it is destroyed before cleanup() drops the hub.
std::unique_ptr<CEventsQueueModel> queue(const TRows &rows, const QString &channels = watched)
{
    auto model = std::make_unique<CEventsQueueModel>(
        nullptr, 1, QVariantMap { { ":server", 1 }, { ":channels", channels } });
    // The queue's list exists only once the model is built, so the reply is delivered afterwards.
    // Headers and rows go in together, as in one answer to a select.
    CObjectList::selectReply(model->object(), 1, true, headerOf(queueColumns), CPeerSectionStore::table(rows));
    return model;
}

// A pushed event names its fields, unlike a reply row, and carries only a few of them. The default
// operation is "insert"; tests of other operations replace that key.
QVariantMap pushed(int id, int channel, int type = 1)
{
    // Noon of today is later than the morning times most tests give their stored rows, so a new
    // event is also the newest by its period.
    return { { "operation", "insert" }, { "id", id }, { "channel_id", channel }, { "type", type },
        { "period", at(0, 12, 0, 0) } };
}


} // namespace

// The visor queue over its own record list filled as a select reply fills
// it: the push rule, the limit, the date marks, the search and the accessors.
class TestEventsQueue : public QObject
{
    Q_OBJECT
private slots:
    // Runs before each test function and before each data row, so a locale or message left in the
    // hub by one case does not reach the next.
    void init() { hub = std::make_unique<CLightHub>(); }
    void cleanup() { hub.reset(); }
    void newestFirstAndLimit();
    void burstAnnouncedOnce();
    void ignoredPushes_data();
    void ignoredPushes();
    void dateMarks();
    void searchMarksTheFirstShownRow();
    void names_data();
    void names();
    void accessors();
    void outOfRange();
    void monthFromTheHubsLocale();
    void itemModelContract();

private:
    std::unique_ptr<CLightHub> hub;
};

// Checks the order and the limit of 30 together: with ids 1 to 30 stored, pushing 31 has to drop
// id 1, the oldest, and leave 31 at row 0 and 2 at row 29.
void TestEventsQueue::newestFirstAndLimit()
{
    TRows rows;
    // The id doubles as the seconds of the period, so ids and times rise together and the expected
    // order is the same by either.
    for (int id = 1; id <= 30; ++id)
        rows << eventRow(id, at(0, 8, 0, id));
    auto model = queue(rows);
    QCOMPARE(model->rowCount(), 30);
    QCOMPARE(model->itemId(0), 30);
    QCOMPARE(model->itemId(29), 1);
    model->object()->receivedEvent(1, "EventsQueue", pushed(31, 7));
    // The record list itself is trimmed, not just the rows shown from it, so old events do not
    // pile up behind the view.
    QCOMPARE(model->object()->rowCount(), 30);
    QCOMPARE(model->rowCount(), 30);
    QCOMPARE(model->itemId(0), 31);
    QCOMPARE(model->itemId(29), 2);
    QVERIFY(!rowIds(*model).contains(1));
    // The same id again is merged, not appended.
    QVariantMap again = pushed(31, 3, 5);
    // The operation is still "insert", now with a known id, another watched channel and type 5.
    // The count stays at 30, row 0 takes the new type and id 30 stays at row 1, which shows that
    // no second record was made.
    model->object()->receivedEvent(1, "EventsQueue", again);
    QCOMPARE(model->rowCount(), 30);
    QCOMPARE(model->itemType(0), 5);
    QCOMPARE(model->itemId(1), 30);
}

// Guards the cost of a flood: the data must follow each push at once, while signals to the views
// are gathered and the row items are reused.
void TestEventsQueue::burstAnnouncedOnce()
{
    TRows rows;
    for (int id = 1; id <= 30; ++id)
        rows << eventRow(id, at(0, 8, 0, id));
    auto model = queue(rows);
    // Taken before the burst, because only the growth of the revision matters, not its starting
    // value.
    const int revision = model->property("revision").toInt();
    // The addresses of the row items, compared again at the end. With the row count fixed at 30,
    // new contents have to move through the same 30 items.
    QList<const void *> items;
    for (int row = 0; row < model->rowCount(); ++row)
        items << model->index(row, 0).internalPointer();
    QSignalSpy updated(model.get(), &CObjectModel::updated);
    QSignalSpy resets(model.get(), &QAbstractItemModel::modelReset);
    QSignalSpy inserted(model.get(), &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
    QSignalSpy cleared(model.get(), &CObjectModel::cleared);
    // Three thousand inserts in one go, as a flood of pushed events arrives.
    for (int id = 31; id <= 3030; ++id)
        model->object()->receivedEvent(1, "EventsQueue", pushed(id, 7));
    // The rows are current at once...
    QCOMPARE(model->rowCount(), 30);
    // Of ids 31 to 3030 the last thirty remain, so row 0 is 3030 and row 29 is 3030 - 29 = 3001.
    QCOMPARE(model->itemId(0), 3030);
    QCOMPARE(model->itemId(29), 3001);
    // ...and the views are told once or twice: at the first insert, or after the burst.
    QVERIFY2(updated.count() <= 1, qPrintable(QString::number(updated.count())));
    // The gathered announcement needs the event loop, which this wait runs. One dataChanged goes
    // with each updated, so the counts have to agree before the checks below.
    QTRY_VERIFY(updated.count() >= 1 && changed.count() == updated.count());
    QVERIFY2(updated.count() <= 2, qPrintable(QString::number(updated.count())));
    // The last change covers rows 0 to 29, since one push into a full queue shifts the content of
    // every row.
    QCOMPARE(changed.last().at(0).toModelIndex().row(), 0);
    QCOMPARE(changed.last().at(1).toModelIndex().row(), 29);
    // The revision grows by one per announcement and not per event, so bindings that depend on it
    // are evaluated once or twice for the 3000 pushes.
    QCOMPARE(model->property("revision").toInt() - revision, updated.count());
    // A reset or an insertion would make a view rebuild its delegates; a full queue reports
    // changed data only.
    QCOMPARE(resets.count(), 0);
    QCOMPARE(inserted.count(), 0);
    QCOMPARE(cleared.count(), 0);
    // The row items are the ones of before: nothing was made per event.
    for (int row = 0; row < model->rowCount(); ++row)
        QCOMPARE(model->index(row, 0).internalPointer(), items.at(row));
}

void TestEventsQueue::ignoredPushes_data()
{
    QTest::addColumn<QVariantMap>("event");
    QTest::addColumn<QString>("channels");
    QTest::addColumn<bool>("taken");

    QTest::newRow("watched insert") << pushed(9, 3) << watched << true;
    QTest::newRow("type 30 taken") << pushed(9, 3, 30) << watched << true;
    QTest::newRow("type 37 taken") << pushed(9, 3, 37) << watched << true;
    // The refused types are exactly 31 to 36. The rows for 30 and 37 above pin both ends of that
    // range.
    for (int type = 31; type <= 36; ++type)
        QTest::addRow("type %d", type) << pushed(9, 3, type) << watched << false;
    QTest::newRow("unwatched channel") << pushed(9, 4) << watched << false;
    // Channel 7 is looked up with its delimiters, and "v77c," does not contain "v7c,". A search
    // for the bare number would wrongly take this event.
    QTest::newRow("a prefix is no match") << pushed(9, 7) << QString("v77c,") << false;
    QVariantMap noChannel = pushed(9, 3);
    noChannel.remove("channel_id");
    QTest::newRow("no channel_id") << noChannel << watched << false;
    QTest::newRow("no watched channels") << pushed(9, 3) << QString() << false;
    // Uses the stored id 1 with type 5, so an update applied by mistake would show as a changed
    // type even though the row count stays the same.
    QVariantMap update = pushed(1, 3, 5);
    update["operation"] = "update";
    QTest::newRow("update") << update << watched << false;
    QVariantMap removal = pushed(1, 3);
    removal["operation"] = "delete";
    QTest::newRow("delete") << removal << watched << false;
}

// Starts from one stored event with id 1 and type 1. A taken push has id 9 and goes to row 0,
// moving the old event to row 1; a refused one leaves the old event alone at row 0.
void TestEventsQueue::ignoredPushes()
{
    QFETCH(QVariantMap, event);
    QFETCH(QString, channels);
    QFETCH(bool, taken);
    auto model = queue({ eventRow(1, at(0, 8, 0, 0)) }, channels);
    QSignalSpy updated(model.get(), &CObjectModel::updated);
    model->object()->receivedEvent(1, "EventsQueue", event);
    QCOMPARE(model->rowCount(), taken ? 2 : 1);
    QCOMPARE(model->itemId(0), taken ? 9 : 1);
    // Finds the old event at its place in either case and checks that its type is untouched.
    QCOMPARE(model->itemType(taken ? 1 : 0), 1);
    // The views hear of a taken event within a frame.
    if (taken)
        QTRY_VERIFY(!updated.isEmpty());
    // Lets pending events run before the signal count is read, so an announcement already queued
    // for a refused push would be noticed.
    QCoreApplication::processEvents();
    QCOMPARE(updated.isEmpty(), !taken);
}

// A row is marked when its day differs from that of the row above it, and row 0 always is here.
// Shown from the newest, the ids are 5, 4, 3 of today and 2, 1 of yesterday, so the marks fall on
// rows 0 and 3.
void TestEventsQueue::dateMarks()
{
    // Oldest first, as the server sends them: two of yesterday, three of today.
    auto model = queue({ eventRow(1, at(1, 9, 0, 0)), eventRow(2, at(1, 17, 0, 0)), eventRow(3, at(0, 8, 0, 0)),
        eventRow(4, at(0, 9, 0, 0)), eventRow(5, at(0, 10, 0, 0)) });
    QList<bool> marks;
    for (int row = 0; row < model->rowCount(); ++row)
        marks << model->itemViewDate(row);
    QCOMPARE(marks, (QList<bool> { true, false, false, true, false }));
    QCOMPARE(rowIds(*model), (QList<int> { 5, 4, 3, 2, 1 }));
}

// Date marks belong to the rows shown, so they must be worked out again whenever the filter
// changes. Otherwise the header of a day would vanish together with a hidden first event.
void TestEventsQueue::searchMarksTheFirstShownRow()
{
    auto model = queue({ eventRow(1, at(0, 8, 0, 0), 1, "ПЕТРОВ Иван"), eventRow(2, at(0, 9, 0, 0), 1, "ПЕТРОВ Иван"),
        eventRow(3, at(0, 10, 0, 0), 1, "Сидоров Олег") });
    QSignalSpy cleared(model.get(), &CObjectModel::cleared);
    QSignalSpy appended(model.get(), &CObjectModel::appendItem);
    // The pattern is in lower case and the stored name in capitals, so the match must ignore case
    // for Cyrillic letters too. The view hears one cleared and then one appendItem for each of the
    // two matches.
    model->setFilter("петров");
    QCOMPARE(cleared.count(), 1);
    QCOMPARE(appended.count(), 2);
    QCOMPARE(rowIds(*model), (QList<int> { 2, 1 }));
    QVERIFY(model->itemViewDate(0));
    QVERIFY(!model->itemViewDate(1));
    // The newest record is unshown and unmarked.
    QVERIFY(!model->object()->value(2, "view_date").toBool());
    // Dropping the filter moves the mark back: id 3 is row 0 again and takes it, and id 2 loses
    // it.
    model->clearFilter();
    QCOMPARE(rowIds(*model), (QList<int> { 3, 2, 1 }));
    QVERIFY(model->itemViewDate(0));
    QVERIFY(!model->itemViewDate(1));
}

void TestEventsQueue::names_data()
{
    QTest::addColumn<QString>("person");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");

    // Only the outer blanks are cut from the full name, and the runs inside stay. The first word
    // is the last name, and the other words are joined by single blanks into the first name.
    QTest::newRow("three words, runs of blanks") << "  Иванов   Пётр  Сергеевич " << "Иванов   Пётр  Сергеевич"
                                                 << "Пётр Сергеевич" << "Иванов";
    QTest::newRow("two words") << "Иванов Пётр" << "Иванов Пётр" << "Пётр" << "Иванов";
    QTest::newRow("one word") << "Иванов" << "Иванов" << "" << "Иванов";
    QTest::newRow("no person") << "" << "Empty..." << "" << "";
}

void TestEventsQueue::names()
{
    QFETCH(QString, person);
    auto model = queue({ eventRow(1, at(0, 8, 0, 0), 1, person) });
    QTEST(model->itemName(0), "name");
    QTEST(model->itemFirstName(0), "first");
    QTEST(model->itemLastName(0), "last");
}

void TestEventsQueue::accessors()
{
    // The two events differ in their cameras, types and dates, so an accessor that reads the wrong
    // row cannot pass by chance.
    QVector<QVariant> first = eventRow(1, QDateTime(QDate(2024, 3, 5), QTime(10, 0, 0)), 4, "Иванов Пётр", 11, 12);
    first[16] = 3;
    first[15] = "  ABCD \n";
    QVector<QVariant> second = eventRow(2, QDateTime(QDate(2024, 3, 6), QTime(7, 5, 9)), 2, "Петров", 21, 22);
    second[9] = "";
    auto model = queue({ first, second });
    // Row 1 is the older record.
    QCOMPARE(model->itemArchiveStart(1), QDateTime(QDate(2024, 3, 5), QTime(9, 59, 50)));
    // The archive window runs from 10 seconds before the event to 60 seconds after it: 10:00:00
    // gives 09:59:50 to 10:01:00.
    QCOMPARE(model->itemArchiveEnd(1), QDateTime(QDate(2024, 3, 5), QTime(10, 1, 0)));
    QCOMPARE(model->itemTime(1), QString("10:00:00"));
    QCOMPARE(model->itemDateTime(0), QString("06.03.2024 07:05:09"));
    QCOMPARE(model->itemEntryCamera(1), 11);
    QCOMPARE(model->itemExitCamera(1), 12);
    QCOMPARE(model->itemEntryCamera(0), 21);
    QCOMPARE(model->itemType(1), 4);
    QCOMPARE(model->itemDirection(1), 1);
    QCOMPARE(model->itemChannel(1), QString("Проходная"));
    QCOMPARE(model->itemDescription(1), QString("Офис, Охранник"));
    QCOMPARE(model->itemDescription(0), QString());
    QCOMPARE(model->itemHistory(1), QString("ABCD"));
    QCOMPARE(model->itemCaption(1), QString("Иванов Пётр"));
    // The parameters for opening the history carry the person's id, not the name, and the queue's
    // own channel string unchanged.
    const QVariantMap params = model->itemHistoryParams(1);
    QCOMPARE(params.value("person").toInt(), 5);
    QCOMPARE(params.value("period").toDateTime(), QDateTime(QDate(2024, 3, 5), QTime(10, 0, 0)));
    QCOMPARE(params.value("category").toInt(), 3);
    QCOMPARE(params.value("channels").toString(), watched);
    QVERIFY(model->itemExist(1));
    QCOMPARE(model->data(model->index(1, 0), Qt::UserRole + 1).toInt(), 0);
    // The queue offers no text under the display role; a view has to use the item accessors.
    QVERIFY(!model->data(model->index(1, 0), Qt::DisplayRole).isValid());
}

// Views may ask for a row that is already gone, so each accessor needs a fixed answer for it. With
// two rows, 2 is the first number past the end, and -1 and 100 are farther cases on both sides.
void TestEventsQueue::outOfRange()
{
    auto model = queue({ eventRow(1, at(0, 8, 0, 0), 3, "Иванов", 11, 12), eventRow(2, at(0, 9, 0, 0), 3, "Петров", 21, 22) });
    for (int row : { -1, 2, 100 }) {
        QVERIFY(!model->itemExist(row));
        QVERIFY(!model->itemViewDate(row));
        QCOMPARE(model->itemId(row), 0);
        QCOMPARE(model->itemType(row), 0);
        QCOMPARE(model->itemCaption(row), QString());
        QCOMPARE(model->itemDate(row), QString());
        QCOMPARE(model->itemTime(row), QString("00:00:00"));
        QCOMPARE(model->itemDateTime(row), QString("00001-01-01 00:00:00"));
        QVERIFY(!model->itemArchiveStart(row).isValid());
        QVERIFY(!model->itemArchiveEnd(row).isValid());
        QCOMPARE(model->itemName(row), QString("Empty..."));
        QVERIFY(model->itemHistoryParams(row).isEmpty());
        // The cameras of the newest record.
        QCOMPARE(model->itemEntryCamera(row), 21);
        QCOMPARE(model->itemExitCamera(row), 22);
    }
    // With no newest record to fall back on, the cameras are 0.
    auto empty = queue({});
    QCOMPARE(empty->itemEntryCamera(0), 0);
    QCOMPARE(empty->itemExitCamera(0), 0);
}

// The locale is changed while the same queue lives on, so the month's name has to be made at each
// call and not stored with the record.
void TestEventsQueue::monthFromTheHubsLocale()
{
    auto model = queue({ eventRow(1, QDateTime(QDate(2024, 3, 5), QTime(10, 0, 0))) });
    hub->hubLocale = QLocale(QLocale::English, QLocale::UnitedKingdom);
    QCOMPARE(model->itemDate(0), QString("5 March 2024"));
    hub->hubLocale = QLocale(QLocale::German, QLocale::Germany);
    QCOMPARE(model->itemDate(0), QString("5 März 2024"));
}

// The tester listens to the model's signals and checks its consistency at each change, so it must
// be attached before the push and the filters. They take the queue through a full list, an empty
// one and back.
void TestEventsQueue::itemModelContract()
{
    TRows rows;
    for (int id = 1; id <= 30; ++id)
        rows << eventRow(id, at(id % 3, 8, 0, id));
    auto model = queue(rows);
    QAbstractItemModelTester tester(model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    model->object()->receivedEvent(1, "EventsQueue", pushed(40, 3));
    model->setFilter("nobody");
    model->clearFilter();
    QCOMPARE(model->rowCount(), 30);
}

namespace {

// Hexadecimal text of a PNG of three bands (first, middle, last), across
// when `across` and from top to bottom otherwise.
QString bandsHex(const QSize &size, int band, bool across, const QColor &middle = Qt::green)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(middle);
    QPainter painter(&image);
    if (across) {
        painter.fillRect(0, 0, band, size.height(), Qt::red);
        painter.fillRect(size.width() - band, 0, band, size.height(), Qt::blue);
    } else {
        painter.fillRect(0, 0, size.width(), band, Qt::red);
        painter.fillRect(0, size.height() - band, size.width(), band, Qt::blue);
    }
    // Painting has to be finished before the image is encoded.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QString::fromLatin1(bytes.toHex());
}

// Calls paint() directly, so neither a window nor a render loop is needed. The image starts
// transparent, which lets tests tell untouched pixels from painted ones by their alpha.
QImage painted(QQuickPaintedItem &item, int width)
{
    QImage image(width, int(item.height()), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    item.paint(&painter);
    return image;
}

// Allows 8 steps per channel for the rounding of scaling and smoothing. The alpha must be nearly
// full, so a transparent pixel never passes as black.
bool near(QRgb pixel, const QColor &colour)
{
    const QColor got = QColor::fromRgba(pixel);
    return qAbs(got.red() - colour.red()) <= 8 && qAbs(got.green() - colour.green()) <= 8
        && qAbs(got.blue() - colour.blue()) <= 8 && got.alpha() > 240;
}

const int rowWidth = 320;

} // namespace

// The painted queue row and the event photos on images.
class TestVisorPainting : public QObject
{
    Q_OBJECT
private slots:
    void heights();
    void background_data();
    void background();
    void exitForEveryOtherDirection();
    void roundPhotoUsesTheCentredSquare();
    void queueGoneNothingPainted();
    void changedPhotoOfAnEventIsDecodedAgain();
    void eventImageCovers_data();
    void eventImageCovers();
    void eventImageBrokenAndEmpty();
    void roundImageRing_data();
    void roundImageRing();
};

void TestVisorPainting::heights()
{
    auto model = queue({ eventRow(1, at(1, 9, 0, 0)), eventRow(2, at(0, 8, 0, 0)), eventRow(3, at(0, 9, 0, 0)),
        eventRow(4, at(0, 10, 0, 0)) });
    CEventQueueDelegate row;
    // 101 is the plain row, and also the height without a queue. A date mark adds a header of 20
    // and gives 121.
    QCOMPARE(row.height(), 101.0);
    row.setModel(model.get());
    QCOMPARE(row.height(), 121.0);
    row.setRow(1);
    QCOMPARE(row.height(), 101.0);
    row.setRow(3); // the first event of yesterday
    QCOMPARE(row.height(), 121.0);
    // A negative row is refused and the item keeps the row it had.
    row.setRow(-1);
    QCOMPARE(row.row(), 3);
    row.setContentWidth(rowWidth);
    const QImage image = painted(row, rowWidth);
    // The header band, then the row's background below it.
    QVERIFY(near(image.pixel(rowWidth - 3, 2), QColor("#E3E6ED")));
    QVERIFY(near(image.pixel(rowWidth - 3, 40), QColor("#EBFFF3")));
    // The last of the 121 pixel lines has the colour of the header band and closes the row at the
    // bottom.
    QVERIFY(near(image.pixel(rowWidth - 3, 120), QColor("#E3E6ED")));
}

// An empty text means that the test skips the text check for that type; both colours are still
// checked.
void TestVisorPainting::background_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("background");
    QTest::addColumn<QString>("accent");
    QTest::addColumn<QString>("text");

    QTest::newRow("1") << 1 << "#EBFFF3" << "#4DBA77" << "Normal passage";
    QTest::newRow("7") << 7 << "#FFDAD9" << "#996633" << "Door cracked";
    for (int type = 11; type <= 14; ++type)
        QTest::addRow("%d", type) << type << "#F7F8FC" << "#B8623D" << "";
    QTest::newRow("15") << 15 << "#F7F8FC" << "#BA704D" << "Pass an archive employee";
    QTest::newRow("40") << 40 << "#FAEEE8" << "#BA704D" << "Operator opening refused";
    // Types 0 and 42 expect the same colours and text, the answer for a type without a class of
    // its own.
    QTest::newRow("0") << 0 << "#F7F8FC" << "#A5ABBD" << "Unknow event";
    QTest::newRow("42") << 42 << "#F7F8FC" << "#A5ABBD" << "Unknow event";
}

void TestVisorPainting::background()
{
    QFETCH(int, type);
    QFETCH(QString, background);
    QFETCH(QString, accent);
    QFETCH(QString, text);
    if (!text.isEmpty())
        QCOMPARE(QString::fromLatin1(CEventQueueDelegate::eventClass(type).text), text);
    // The event under test is the newer one, so it is row 0 and carries the date header. That is
    // why the heights sampled below include 20 for the header.
    auto model = queue({ eventRow(1, at(0, 8, 0, 0)), eventRow(2, at(0, 9, 0, 0), type) });
    CEventQueueDelegate row;
    row.setModel(model.get());
    row.setContentWidth(rowWidth);
    row.setRow(0);
    const QImage image = painted(row, rowWidth);
    QVERIFY(near(image.pixel(rowWidth - 3, 50), QColor(background)));
    // The ring around the photo, left of it.
    QVERIFY2(near(image.pixel(9, 20 + 7 + 31), QColor(accent)),
        qPrintable(QColor::fromRgba(image.pixel(9, 58)).name()));
}

// Only direction 1 is painted as an entry. 0 and 2 must give identical images, and since the three
// events differ in nothing else, any difference comes from the direction.
void TestVisorPainting::exitForEveryOtherDirection()
{
    QImage images[3];
    for (int direction = 0; direction < 3; ++direction) {
        QVector<QVariant> event = eventRow(1, at(0, 8, 0, 0));
        event[3] = direction;
        auto model = queue({ event });
        CEventQueueDelegate row;
        row.setModel(model.get());
        row.setContentWidth(rowWidth);
        images[direction] = painted(row, rowWidth);
    }
    QCOMPARE(images[0], images[2]);
    QVERIFY(images[0] != images[1]);
    // The direction icon of an exit, tinted with the class's accent.
    const QImage icon
        = CEventQueueDelegate::tintedIcon(":/Images/Icons/White/Exit.svg", QColor("#4DBA77"), QSize(12, 12));
    QVERIFY(!icon.isNull());
    QImage expected(12, 12, QImage::Format_ARGB32_Premultiplied);
    expected.fill(QColor("#EBFFF3"));
    QPainter(&expected).drawImage(0, 0, icon);
    // The only row is marked and so 121 high, which puts the icon's top at 121 - 20 = 101. The
    // icon is first drawn over the row's background, because the pixels are compared exactly, and
    // both sides are brought to one format for that.
    QCOMPARE(images[0].copy(82, 121 - 20, 12, 12).convertToFormat(QImage::Format_ARGB32),
        expected.convertToFormat(QImage::Format_ARGB32));
}

void TestVisorPainting::roundPhotoUsesTheCentredSquare()
{
    // The square cut from 300 x 400 is 300 high and starts at (400 - 300) / 2 = 50, so it loses
    // exactly the red and blue bands of 50. A cut from the top would show red at y = 3.
    const QImage source = QImage::fromData(QByteArray::fromHex(bandsHex(QSize(300, 400), 50, false).toLatin1()));
    const QImage round = CEventQueueDelegate::roundPhoto(source);
    QCOMPARE(round.size(), QSize(300, 300));
    for (const QPoint &point : { QPoint(150, 3), QPoint(150, 150), QPoint(150, 296) })
        QVERIFY(near(round.pixel(point), Qt::green));
    // The point (2, 2) is about 209 pixels from the centre, outside the circle's radius of 150.
    QCOMPARE(qAlpha(round.pixel(2, 2)), 0);
}

void TestVisorPainting::queueGoneNothingPainted()
{
    CEventQueueDelegate row;
    row.setContentWidth(rowWidth);
    {
        auto model = queue({ eventRow(1, at(0, 8, 0, 0)) });
        row.setModel(model.get());
        QVERIFY(row.model());
    }
    // The item does not own the queue. Once the queue is destroyed its model becomes null, and
    // painting must leave the image untouched instead of reaching for the old rows.
    QVERIFY(!row.model());
    const QImage image = painted(row, rowWidth);
    QCOMPARE(qAlpha(image.pixel(rowWidth - 3, 50)), 0);
}

void TestVisorPainting::changedPhotoOfAnEventIsDecodedAgain()
{
    QVector<QVariant> event = eventRow(5, at(0, 8, 0, 0));
    event[12] = bandsHex(QSize(40, 40), 1, true, Qt::green);
    auto model = queue({ event });
    CEventQueueDelegate row;
    row.setModel(model.get());
    row.setContentWidth(rowWidth);
    // This first painting matters: it makes the row decode the green photo, so a decoded image
    // kept by event id alone would show up as green again after the push.
    QVERIFY(near(painted(row, rowWidth).pixel(41, 20 + 7 + 31), Qt::green));
    QVariantMap update = pushed(5, 3);
    update.insert("photo", bandsHex(QSize(40, 40), 1, true, Qt::yellow));
    // The push has the stored id 5 and a watched channel, so it is merged into the record and only
    // the photo's content tells the row that something changed.
    model->object()->receivedEvent(1, "EventsQueue", update);
    QVERIFY(near(painted(row, rowWidth).pixel(41, 20 + 7 + 31), Qt::yellow));
}

void TestVisorPainting::eventImageCovers_data()
{
    QTest::addColumn<QSize>("photo");
    QTest::addColumn<int>("band");
    QTest::addColumn<QSize>("item");
    QTest::addColumn<bool>("middleOnly");

    // The photo is scaled by the larger of the two ratios and cut evenly. 200 x 100 on a square of
    // 100 keeps its scale and loses 50 on each side, exactly its bands, so only green remains.
    QTest::newRow("200 x 100 on 100 x 100") << QSize(200, 100) << 50 << QSize(100, 100) << true;
    // Here the scale is max(0.8, 0.75) = 0.8, which gives 400 x 320: 10 lines are cut at the top
    // and the bottom, and the side bands stay visible, 8 pixels wide.
    QTest::newRow("500 x 400 on 400 x 300") << QSize(500, 400) << 10 << QSize(400, 300) << false;
    // The scale is 160 / 45, about 3.56, so the photo becomes about 124 wide and loses some 2
    // pixels per side from bands of about 7.
    QTest::newRow("35 x 45 on 3:4") << QSize(35, 45) << 2 << QSize(120, 160) << false;
}

void TestVisorPainting::eventImageCovers()
{
    QFETCH(QSize, photo);
    QFETCH(int, band);
    QFETCH(QSize, item);
    QFETCH(bool, middleOnly);
    CEventImage image;
    image.setSize(item);
    image.setSource(bandsHex(photo, band, true));
    const QImage shown = painted(image, item.width());
    const int w = item.width() - 1;
    const int h = item.height() - 1;
    for (const QPoint &corner : { QPoint(0, 0), QPoint(w, 0), QPoint(0, h), QPoint(w, h) }) {
        // The photo's own edge bands reach the item's corners: no margin.
        const QColor edge = middleOnly ? QColor(Qt::green) : (corner.x() == 0 ? QColor(Qt::red) : QColor(Qt::blue));
        QVERIFY2(near(shown.pixel(corner), edge), qPrintable(QColor::fromRgba(shown.pixel(corner)).name()));
    }
    QVERIFY(near(shown.pixel(item.width() / 2, item.height() / 2), Qt::green));
}

void TestVisorPainting::eventImageBrokenAndEmpty()
{
    CEventImage image;
    image.setSize(QSizeF(100, 100));
    QSignalSpy changed(&image, &CEventImage::sourceChanged);
    // Text that does not decode to an image still counts as a new source, so the signal comes, but
    // nothing is painted, not even the placeholder.
    image.setSource("4a4b zz not an image");
    QCOMPARE(changed.count(), 1);
    QImage shown = painted(image, 100);
    QCOMPARE(shown, [] { QImage none(100, 100, QImage::Format_ARGB32_Premultiplied); none.fill(Qt::transparent); return none; }());
    image.setSource(QString());
    QCOMPARE(changed.count(), 2);
    shown = painted(image, 100);
    int drawn = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            drawn += qAlpha(shown.pixel(x, y)) > 0;
    QVERIFY2(drawn > 100, "the placeholder is drawn");
}

// These ring colours are not the queue row's accents for every type: 11 gives #A5ABBD here and
// #B8623D there, and 7 gives #FFDAD9 here and #996633 there. Changing one set does not change the
// other.
void TestVisorPainting::roundImageRing_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("ring");
    QTest::newRow("4") << 4 << "#BA704D";
    QTest::newRow("11") << 11 << "#A5ABBD";
    QTest::newRow("1") << 1 << "#4DBA77";
    QTest::newRow("7") << 7 << "#FFDAD9";
    QTest::newRow("9") << 9 << "#B34D48";
}

void TestVisorPainting::roundImageRing()
{
    QFETCH(int, type);
    QFETCH(QString, ring);
    CEventRoundImage image;
    image.setSize(QSizeF(60, 60));
    image.setSource(bandsHex(QSize(60, 60), 1, true));
    QSignalSpy colour(&image, &CEventRoundImage::colorChanged);
    image.setType(type);
    image.setType(type);
    // The signal comes with each call of setType, even when the type stays the same.
    QCOMPARE(colour.count(), 2);
    QCOMPARE(image.color().toUpper(), ring);
    const QImage shown = painted(image, 60);
    // The point near the top edge lies on the ring, and the centre below shows the photo.
    QVERIFY(near(shown.pixel(30, 1), QColor(ring)));
    QVERIFY(near(shown.pixel(30, 30), Qt::green));
}

// Both classes run even when the first has failures, and the sum goes back to the caller, so zero
// means that both passed.
int runEventsQueueTests(int argc, char **argv)
{
    TestEventsQueue test;
    TestVisorPainting painting;
    return QTest::qExec(&test, argc, argv) + QTest::qExec(&painting, argc, argv);
}

#include "tst_eventsqueue.moc"
