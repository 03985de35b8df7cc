/*
 * Checks a visits model, and the item that draws one of its rows, against a source whose list each
 * test fills by hand. Visits go into the source first, a model is built on it for server 1 and one
 * area, and rows, texts or painted pixels are compared; one test builds a model with no source
 * instead. Later changes to the source reach a living model through its signals. The current time
 * is a shared variable that the model reads through an installed clock, set before each test and
 * removed after it.
 */
#include "cvisitdelegate.h"
#include "cvisitsmodel.h"
#include "planfixture.h"
#include "treeresources.h"

#include <QAbstractItemModelTester>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

using namespace PlanFixture;

namespace {

// The time the model takes for now. period() counts its start times back from this same value, so
// the elapsed time is exact to the second.
QDateTime testNow;

QDateTime testClock()
{
    return testNow;
}

// Fields not passed here keep the defaults of Visit. actual is 1 for a visitor who is present; 0
// marks one who has left.
Visit visit(int id, int area, const QString &person, int actual = 1)
{
    Visit made;
    made.id = id;
    made.area = area;
    made.person = person;
    made.actual = actual;
    return made;
}

// Reads column 0, the id, in row order, so a comparison checks the order of rows as well as their
// presence.
QList<int> idsOf(const CVisitsModel &model)
{
    QList<int> ids;
    for (int row = 0; row < model.rowCount(); ++row)
        ids.append(model.data(model.index(row, 0)).toInt());
    return ids;
}

QImage paintedDelegate(CVisitDelegate *delegate)
{
    // The item needs its size before this call: a zero width or height gives a null image that
    // cannot be painted on.
    QImage image(int(delegate->width()), int(delegate->height()), QImage::Format_ARGB32);
    // A new QImage holds undefined pixels. Starting transparent lets the tests read alpha 0 as not
    // painted.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    delegate->paint(&painter);
    return image;
}

} // namespace

// The visitors of one zone read from the server's visits, and the row that
// draws one of them.
class TestVisits : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void leftVisitGoesAtTheNextUpdate();
    void eachZoneTakesItsOwnVisits();
    void listWithoutTheKeyFieldsGivesNoRows_data();
    void listWithoutTheKeyFieldsGivesNoRows();
    void modelWithoutList();
    void accessorsAndHeaders();
    void descriptor_data();
    void descriptor();
    void period_data();
    void period();
    void contains_data();
    void contains();
    void delegateRowAndModel();
    void delegatePhotos();
};

void TestVisits::initTestCase()
{
    initTreeResources();
}

// Qt Test calls this before each test function and again for each data row, so no row sees a time
// left by another.
void TestVisits::init()
{
    testNow = QDateTime(QDate(2026, 3, 2), QTime(10, 30, 0));
    CVisitsModel::setClock(testClock);
}

// Runs after a failed test too, when the test's local models and sources are already destroyed.
// The clock belongs to the class, not to one model, so it would otherwise outlast the test.
void TestVisits::cleanup()
{
    CVisitsModel::setClock(nullptr);
    releaseScheduled();
}

void TestVisits::leftVisitGoesAtTheNextUpdate()
{
    VisitsSource visits;
    visits.setVisits({ visit(1, 3, "A"), visit(2, 3, "B"), visit(5, 3, "C") });
    CVisitsModel model(&visits, 1, 3);
    // Listens to the model from here on, so rows removed or added with wrong signals fail the test
    // even where the final contents are right.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(idsOf(model), QList<int>({ 1, 2, 5 }));
    QCOMPARE(model.name(1), QStringLiteral("B"));
    QSignalSpy updated(&model, &CVisitsModel::updated);
    // Visit 2 stays in the source's list with actual 0; it is the model that must leave it out.
    visits.setVisits({ visit(1, 3, "A"), visit(2, 3, "B", 0), visit(5, 3, "C") });
    // No event loop runs in between, so the update has to arrive inside setVisits(), and once for
    // the whole list rather than once per visit.
    QCOMPARE(updated.count(), 1);
    QCOMPARE(idsOf(model), QList<int>({ 1, 5 }));
    QCOMPARE(model.recordsCount(), 2);
    QCOMPARE(model.name(1), QStringLiteral("C"));
    // Row numbers past the end read as nobody.
    QCOMPARE(model.data(model.index(7, 0)).toInt(), 0);
    QCOMPARE(model.name(7), QString());
    visits.setVisits({});
    QCOMPARE(model.rowCount(), 0);
    // The column remains when the list is empty, unlike in a model without a source, which has
    // none.
    QCOMPARE(model.columnCount(), 1);
}

void TestVisits::eachZoneTakesItsOwnVisits()
{
    VisitsSource visits;
    // Area 9 belongs to neither model, so visit 3 must appear in neither.
    visits.setVisits({ visit(1, 3, "A"), visit(2, 4, "B"), visit(3, 9, "C"), visit(4, 3, "D") });
    CVisitsModel first(&visits, 1, 3);
    CVisitsModel second(&visits, 1, 4);
    QCOMPARE(idsOf(first), QList<int>({ 1, 4 }));
    QCOMPARE(idsOf(second), QList<int>({ 2 }));
    // Row 5 does not exist, yet the answer is 1: the server comes from the constructor, not from a
    // record.
    QCOMPARE(first.server(5), 1);
}

void TestVisits::listWithoutTheKeyFieldsGivesNoRows_data()
{
    QTest::addColumn<QString>("missing");
    QTest::newRow("actual") << QStringLiteral("actual");
    QTest::newRow("area_id") << QStringLiteral("area_id");
}

void TestVisits::listWithoutTheKeyFieldsGivesNoRows()
{
    QFETCH(QString, missing);
    VisitsSource visits;
    // This visit would be shown if the list were whole, so the empty model below is due to the
    // dropped field alone.
    visits.setVisits({ visit(1, 3, "A") });
    visits.dropField(missing);
    CVisitsModel model(&visits, 1, 3);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(!model.contains(QStringLiteral("A")));
}

void TestVisits::modelWithoutList()
{
    CVisitsModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.columnCount(), 0);
    QVERIFY(model.roleNames().isEmpty());
    QCOMPARE(model.server(), 0);
    QVERIFY(!model.contains(QStringLiteral("a")));
    QVERIFY(!model.data(QModelIndex()).isValid());
    QCOMPARE(model.flags(QModelIndex()), Qt::NoItemFlags);
}

void TestVisits::accessorsAndHeaders()
{
    VisitsSource visits;
    Visit one = visit(8, 3, QStringLiteral("Анна"));
    one.photo = "ffd8";
    visits.setVisits({ one });
    CVisitsModel model(&visits, 1, 3);
    // Roles from 257 in column order; the header names on the display role only.
    const QHash<int, QByteArray> roles = model.roleNames();
    // Role 257 is Qt::UserRole + 1 for column 0, so column 3, person, has role 260.
    QCOMPARE(roles.value(257), QByteArray("id"));
    QCOMPARE(roles.value(260), QByteArray("person"));
    QCOMPARE(roles.size(), 8);
    QCOMPARE(model.headerData(3, Qt::Horizontal).toString(), QStringLiteral("person"));
    QVERIFY(!model.headerData(3, Qt::Vertical).isValid());
    QVERIFY(!model.headerData(3, Qt::Horizontal, Qt::EditRole).isValid());
    // A link column reads its "_id" and "_name" fields; column -1 the record's own.
    QCOMPARE(model.value(0, QStringLiteral("person")).toInt(), 80);
    QCOMPARE(model.view(0, QStringLiteral("person")), QStringLiteral("Анна"));
    QCOMPARE(model.value(0, -1).toInt(), 8);
    QCOMPARE(model.view(0, -1), QString());
    QCOMPARE(model.value(0, QStringLiteral("area_id")).toInt(), 3);
    // An unknown name reads the record's own field, as the record list does.
    QCOMPARE(model.value(0, QStringLiteral("nothing")).toInt(), 8);
    QCOMPARE(model.photo(0), QByteArray("ffd8"));
    // Header and field numbers are separate counts, since a link column covers two fields: person
    // is header 3, while person_name is field 4. An index from one must not be used for the other.
    QCOMPARE(model.headerIndex(QStringLiteral("photo")), 6);
    QCOMPARE(model.fieldIndex(QStringLiteral("person_name")), 4);
    QCOMPARE(model.fieldIndex(QStringLiteral("nothing")), -1);
}

void TestVisits::descriptor_data()
{
    QTest::addColumn<QString>("post");
    QTest::addColumn<QString>("district");
    QTest::addColumn<QString>("expected");
    QTest::newRow("both") << "Инженер" << "Отдел 5" << "Инженер, Отдел 5";
    QTest::newRow("no post") << "" << "Отдел 5" << "Отдел 5";
    QTest::newRow("no district") << "Инженер" << "" << "Инженер";
    QTest::newRow("neither") << "" << "" << "";
    // Trimming has to come before the test for emptiness; otherwise the blank post would count and
    // leave a leading comma.
    QTest::newRow("blank post trimmed away") << "   " << " Отдел 5 " << "Отдел 5";
    QTest::newRow("both trimmed") << " Инженер " << "Отдел 5  " << "Инженер, Отдел 5";
}

void TestVisits::descriptor()
{
    QFETCH(QString, post);
    QFETCH(QString, district);
    QFETCH(QString, expected);
    VisitsSource visits;
    Visit one = visit(1, 3, QStringLiteral("  Анна  "));
    one.post = post;
    one.district = district;
    visits.setVisits({ one });
    CVisitsModel model(&visits, 1, 3);
    QCOMPARE(model.descriptor(0), expected);
    QCOMPARE(model.name(0), QStringLiteral("Анна"));
}

void TestVisits::period_data()
{
    QTest::addColumn<int>("secondsAgo");
    QTest::addColumn<QString>("clock");
    QTest::newRow("59 s") << 59 << "0:00:59";
    QTest::newRow("one hour") << 3600 << "1:00:00";
    // 97509 seconds. Hours run on past 24 instead of wrapping to 3, and with the clock at 10:30:00
    // on 2 March the start is 07:24:51 on 1 March.
    QTest::newRow("27:05:09") << (27 * 3600 + 5 * 60 + 9) << "27:05:09";
}

void TestVisits::period()
{
    QFETCH(int, secondsAgo);
    QFETCH(QString, clock);
    VisitsSource visits;
    Visit one = visit(1, 3, QStringLiteral("Анна"));
    one.start = testNow.addSecs(-secondsAgo);
    visits.setVisits({ one });
    CVisitsModel model(&visits, 1, 3);
    const QString start = one.start.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    QCOMPARE(model.period(0), clock + QStringLiteral(", from ") + start);
    // A row the model does not have: zero time and no date.
    QCOMPARE(model.period(4), QStringLiteral("0:00:00, from "));
}

void TestVisits::contains_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("found");
    QTest::newRow("name in lower case") << "петров" << true;
    QTest::newRow("part of the name") << "тро" << true;
    QTest::newRow("post only") << "инжен" << true;
    QTest::newRow("district only") << "ОТДЕЛ 5" << true;
    QTest::newRow("nobody") << "сидоров" << false;
    // The guest is in the source but in area 4, so a search that looked past the model's own rows
    // would find him.
    QTest::newRow("visitor of another zone") << "гость" << false;
}

void TestVisits::contains()
{
    QFETCH(QString, text);
    QFETCH(bool, found);
    VisitsSource visits;
    // Upper case in the stored name and lower case in the searches make both sides need case
    // folding, for Cyrillic letters too.
    Visit one = visit(1, 3, QStringLiteral("ПЕТРОВ Пётр"));
    one.post = QStringLiteral("Инженер");
    one.district = QStringLiteral("Отдел 5");
    visits.setVisits({ one, visit(2, 4, QStringLiteral("Гость")) });
    CVisitsModel model(&visits, 1, 3);
    QCOMPARE(model.contains(text), found);
}

void TestVisits::delegateRowAndModel()
{
    VisitsSource visits;
    visits.setVisits({ visit(1, 3, "A"), visit(2, 3, "B") });
    CVisitsModel model(&visits, 1, 3);
    CVisitDelegate delegate;
    QSignalSpy modelChanged(&delegate, &CVisitDelegate::modelChanged);
    QSignalSpy rowChanged(&delegate, &CVisitDelegate::rowChanged);
    // A new delegate has no model, so setting null changes nothing and must not signal; neither
    // must the repeated model below.
    delegate.setModel(nullptr);
    QCOMPARE(modelChanged.count(), 0);
    delegate.setModel(&model);
    delegate.setModel(&model);
    QCOMPARE(modelChanged.count(), 1);
    QCOMPARE(delegate.model(), &model);
    delegate.setRow(1);
    // A negative row is ignored: the row stays 1 and no second signal is sent.
    delegate.setRow(-1);
    QCOMPARE(delegate.row(), 1);
    QCOMPARE(rowChanged.count(), 1);
    delegate.setSelected(true);
    QVERIFY(delegate.selected());
}

void TestVisits::delegatePhotos()
{
    VisitsSource visits;
    Visit noPhoto = visit(1, 3, QStringLiteral("Анна"));
    Visit notAnImage = visit(2, 3, QStringLiteral("Борис"));
    notAnImage.photo = "zz-not-hex";
    Visit blue = visit(3, 3, QStringLiteral("Вера"));
    blue.photo = PlanFixture::pngHex(40, 60, QColor(0, 128, 255));
    Visit notImageBytes = visit(4, 3, QStringLiteral("Глеб"));
    // Valid hex of bytes that are no image, so decoding fails at the image step, whereas the text
    // above is not hex at all.
    notImageBytes.photo = QByteArray("plain text").toHex();
    visits.setVisits({ noPhoto, notAnImage, blue, notImageBytes });
    CVisitsModel model(&visits, 1, 3);

    CVisitDelegate delegate;
    // The photo takes the left 60 x 60 square, so its centre is at (30, 30), which the pixel
    // checks below rely on.
    delegate.setSize(QSizeF(250, 60));
    delegate.setModel(&model);

    // A photo that is no image: the white disc alone.
    const QColor white(255, 255, 255);
    for (int row : { 1, 3 }) {
        delegate.setRow(row);
        const QImage image = paintedDelegate(&delegate);
        for (const QPoint &point : { QPoint(30, 30), QPoint(15, 30), QPoint(30, 45) })
            QCOMPARE(image.pixelColor(point), white);
    }
    // A photo: cut round from its centre inside the ring.
    delegate.setRow(2);
    QImage image = paintedDelegate(&delegate);
    QCOMPARE(image.pixelColor(30, 30), QColor(0, 128, 255));
    // 28 pixels above the centre nothing is painted, which shows that the picture is round and
    // does not fill its square.
    QCOMPARE(image.pixelColor(30, 2).alpha(), 0);
    // No photo: the unknown person picture, which is not the bare disc.
    delegate.setRow(0);
    image = paintedDelegate(&delegate);
    // Empty bytes give the unknown person picture, while bytes that do not decode give a null one;
    // the delegate's two fallbacks depend on this difference.
    QImage unknown = CVisitDelegate::roundPicture(QByteArray());
    QVERIFY(!unknown.isNull());
    QVERIFY(CVisitDelegate::roundPicture("zz-not-hex").isNull());
    // The 40 x 60 photo is cut to a square of its shorter side.
    QCOMPARE(CVisitDelegate::roundPicture(blue.photo).size(), QSize(40, 40));
    bool differs = false;
    for (int y = 6; y < 54 && !differs; ++y) {
        for (int x = 6; x < 54 && !differs; ++x) {
            // Staying within 24 pixels of the centre keeps the ring out of the search. The bare
            // disc is white there, so one pixel of another colour is enough.
            if (QLineF(x, y, 30, 30).length() < 24 && image.pixelColor(x, y) != white)
                differs = true;
        }
    }
    QVERIFY(differs);
    // The name is written at the right of the photo.
    bool text = false;
    // The image is still that of row 0. Glyph shapes vary with the font, so any painted pixel in
    // this area counts as text.
    for (int y = 5; y < 25 && !text; ++y) {
        for (int x = 65; x < 120 && !text; ++x)
            text = image.pixelColor(x, y).alpha() > 0;
    }
    QVERIFY(text);
}

// Returns the number of failed tests, 0 when all pass. It creates no application object, as
// QTEST_MAIN would, and leaves that to the caller.
int runVisitsTests(int argc, char **argv)
{
    TestVisits test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_visits.moc"
