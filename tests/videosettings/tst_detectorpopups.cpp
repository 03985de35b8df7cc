/*
 * Opens detector settings popups on a small QML page, works their buttons and reads back what they
 * store in the page's settings objects. The QML resources, types and data provider are set up
 * once; engine, window and page are built anew for each test and torn down after it, so nothing
 * stored by one test reaches the next. A test first calls open(), which creates one popup and
 * remembers it, and then reaches its parts by object name through find(). Buttons are mostly
 * worked by emitting their signal, with real mouse clicks only where the place of the click
 * matters.
 */
#include "clighthub.h"
#include "qmlkitresources.h"
#include "qmltype.h"
#include "sectionpageresources.h"
#include "testsupport.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJSValue>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// A stand-in for the channel page: the settings objects the popups write.
const char pageSource[] = R"(
import QtQuick 2.12
import "qrc:/Dialogs/Controls"
Item {
    id: pageRoot
    width: 520
    height: 720
    property var objectMotionDetector: ({ "rowCount": 10, "columnCount": 10, "sensitivity": 7 })
    property var objectLineDetector: ({ "line": { "aX": 1 }, "threshold": 3 })
    property var objectTamperDetector: ({ "level": 4, "schedule": { "1": [] } })
    property var objectExitDetector: ({})
    property Component motion: Component { PopupMotionDetectorSettings { page: pageRoot } }
    property Component line: Component { PopupLineDetectorSettings { page: pageRoot } }
    property Component entry: Component { PopupEntryDetectorSettings { page: pageRoot } }
    property Component tamper: Component { PopupTamperDetectorSettings { page: pageRoot } }
}
)";

// A page property holding a JavaScript object reaches C++ wrapped in a QJSValue, while one
// assigned from C++ may be a plain map, so both forms are unpacked. An unknown name gives an empty
// map.
QVariantMap settingsOf(QObject *page, const char *name)
{
    const QVariant value = page->property(name);
    return value.canConvert<QJSValue>() ? value.value<QJSValue>().toVariant().toMap() : value.toMap();
}

// The switch of one day on the copy card, counted from 0 for Monday. An untyped QML function takes
// and returns QVariant, so both must be passed as that type or the call is not found; the result
// is then null.
QObject *toggle(QObject *card, int day)
{
    QVariant result;
    QMetaObject::invokeMethod(card, "dayToggle", Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, day));
    return result.value<QObject *>();
}

QJsonObject jsonOf(QObject *page, const char *name)
{
    return QJsonObject::fromVariantMap(settingsOf(page, name));
}

} // namespace

// The four detector popups over a stand-in page: their layout, what "APPLY"
// writes into the page's settings objects, and the copy card of the week.
class TestDetectorPopups : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void popupsHaveTheirSizeAndParts_data();
    void popupsHaveTheirSizeAndParts();
    void motionApplyKeepsOtherMembers();
    void lineApplyReplacesTheObject();
    void areaApplyWritesTheAreaObject();
    void tamperApplyKeepsMembers();
    void copyCardCopiesTheChosenDays();
    void clickOutsideClosesTheCardAtOnce();
    void motionPopupIsDrawn();

private:
    // To be called once per test, before find(): find() and cleanup() know only the popup opened
    // last. Returns null when the page has no such component or it cannot be created.
    QQuickItem *open(const char *kind);
    QQuickItem *find(const char *name) const { return popup->findChild<QQuickItem *>(name); }

    CLightHub *hub = nullptr;
    QQmlEngine *engine = nullptr;
    std::unique_ptr<QQuickWindow> window;
    QQuickItem *page = nullptr;
    QQuickItem *popup = nullptr;
};

void TestDetectorPopups::initTestCase()
{
    // The resources and types must be in place before an engine loads the page, since its imports
    // and elements are looked up at that moment.
    initQmlKitResources();
    initSectionPageResources();
    for (const QmlType &type : treeQmlTypes() + playerQmlTypes() + videosettingsQmlTypes())
        type.registerType(type.module, type.name);
    hub = new CLightHub;
    g_DATAPROVIDER = hub;
}

void TestDetectorPopups::init()
{
    engine = new QQmlEngine;
    QQmlComponent component(engine);
    // The qrc address marks the source as local, so the component is ready at once and create()
    // can follow without waiting for a status change.
    component.setData(pageSource, QUrl(QStringLiteral("qrc:/detectorpage.qml")));
    page = qobject_cast<QQuickItem *>(component.create());
    QVERIFY2(page, qPrintable(component.errorString()));
    window.reset(new QQuickWindow);
    window->resize(520, 720);
    // This sets only the visual parent. The window does not own the page, which is why cleanup()
    // deletes it.
    page->setParentItem(window->contentItem());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void TestDetectorPopups::cleanup()
{
    // Goes from the inside out: the popup sits on the page, the page in the window, and objects
    // made by an engine must be gone before the engine. The pointers are cleared so that nothing
    // left from this test is deleted again after the next.
    delete popup;
    popup = nullptr;
    delete page;
    page = nullptr;
    window.reset();
    delete engine;
    engine = nullptr;
}

QQuickItem *TestDetectorPopups::open(const char *kind)
{
    auto *component = page->property(kind).value<QQmlComponent *>();
    if (!component)
        return nullptr;
    popup = qobject_cast<QQuickItem *>(component->create(qmlContext(page)));
    if (!popup) {
        qWarning().noquote() << component->errorString();
        return nullptr;
    }
    // Again only a visual parent, so the popup appears in the window but must be deleted
    // separately.
    popup->setParentItem(page);
    return popup;
}

void TestDetectorPopups::popupsHaveTheirSizeAndParts_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("shape");
    QTest::addColumn<bool>("reset");
    QTest::newRow("motion") << "motion" << 700 << "detectorMesh" << true;
    QTest::newRow("line") << "line" << 700 << "detectorFrontier" << true;
    QTest::newRow("entry") << "entry" << 700 << "detectorArea" << true;
    // An empty shape name means that the popup has no drawing over the picture. Its reset button
    // still exists but is hidden.
    QTest::newRow("tamper") << "tamper" << 675 << "" << false;
}

void TestDetectorPopups::popupsHaveTheirSizeAndParts()
{
    QFETCH(QString, kind);
    QFETCH(int, height);
    QFETCH(QString, shape);
    QFETCH(bool, reset);
    QVERIFY(open(kind.toLatin1()));
    QCOMPARE(popup->width(), 500.0);
    QCOMPARE(popup->height(), qreal(height));
    QVERIFY(popup->property("enable").toBool());
    auto *player = popup->property("player").value<QQuickItem *>();
    QVERIFY(player);
    QCOMPARE(player->size(), QSizeF(480, 320));
    QCOMPARE(player->property("isControlPanelEnable").toBool(), false);
    QVERIFY(popup->property("schedule").value<QObject *>());
    if (!shape.isEmpty()) {
        QQuickItem *item = find(shape.toLatin1());
        QVERIFY(item);
        // The shape has the player's exact size, so its coordinates are those of the picture.
        QCOMPARE(item->size(), QSizeF(480, 320));
    }
    QCOMPARE(find("resetShape")->isVisible(), reset);
    if (kind == "line") {
        QQuickItem *frontier = find("detectorFrontier");
        // The line starts at the popup's own default, although the page's object already has an aX
        // of 1.
        QCOMPARE(frontier->property("startX").toDouble(), 50.0);
        QCOMPARE(frontier->property("finishY").toDouble(), 100.0);
        QCOMPARE(frontier->property("color").value<QColor>(), QColor("#6BC57F"));
    }
}

void TestDetectorPopups::motionApplyKeepsOtherMembers()
{
    QVERIFY(open("motion"));
    QObject *mesh = find("detectorMesh");
    // Applying an untouched grid stores the empty mask it holds.
    QMetaObject::invokeMethod(find("applyDetector"), "clicked");
    QJsonObject stored = jsonOf(page, "objectMotionDetector");
    QCOMPARE(stored.value("mask").toArray(), QJsonArray());
    QCOMPARE(stored.value("sensitivity").toInt(), 7);
    // All seven days are written, even though none was set and the page's object had no schedule.
    QCOMPARE(stored.value("schedule").toObject().keys(), QStringList({"1", "2", "3", "4", "5", "6", "7"}));

    QMetaObject::invokeMethod(mesh, "clear");
    QMetaObject::invokeMethod(find("applyDetector"), "clicked");
    stored = jsonOf(page, "objectMotionDetector");
    // A cleared grid holds 160 entries where an untouched one holds none, so the two are stored
    // differently. The page's rowCount stays at 10 throughout.
    QCOMPARE(stored.value("mask").toArray().size(), 160);
    QCOMPARE(stored.value("rowCount").toInt(), 10);
    QMetaObject::invokeMethod(find("applyDetector"), "clicked");
    // Applying twice without a change must store the same object.
    QCOMPARE(jsonOf(page, "objectMotionDetector"), stored);
    // "Reset" empties the grid.
    mesh->setProperty("mask", QJsonArray{true, true});
    QMetaObject::invokeMethod(find("resetShape"), "clicked");
    QCOMPARE(mesh->property("mask").toJsonArray().size(), 160);
    QVERIFY(!mesh->property("mask").toJsonArray().at(0).toBool());
}

void TestDetectorPopups::lineApplyReplacesTheObject()
{
    QVERIFY(open("line"));
    QQuickItem *frontier = find("detectorFrontier");
    frontier->setProperty("startX", 120);
    QMetaObject::invokeMethod(find("applyDetector"), "clicked");
    const QJsonObject stored = jsonOf(page, "objectLineDetector");
    // The page's object had a "threshold", which is gone: unlike the motion popup, this one stores
    // a new object and merges nothing. The names are in alphabetical order because QJsonObject
    // sorts its keys.
    QCOMPARE(QStringList(stored.keys()), QStringList({"height", "line", "max", "min", "schedule", "width"}));
    QCOMPARE(stored.value("line").toObject().value("aX").toDouble(), 120.0);
    QCOMPARE(stored.value("width").toDouble(), 480.0);
    QCOMPARE(stored.value("min").toArray().size(), 4);
    QMetaObject::invokeMethod(find("applyDetector"), "clicked");
    QCOMPARE(jsonOf(page, "objectLineDetector"), stored);
}

void TestDetectorPopups::areaApplyWritesTheAreaObject()
{
    QVERIFY(open("entry"));
    QMetaObject::invokeMethod(find("applyDetector"), "clicked");
    // The popup opened as "entry" writes the page's objectExitDetector, which starts empty, so
    // each value here comes from the popup's defaults.
    const QJsonObject stored = jsonOf(page, "objectExitDetector");
    QCOMPARE(QStringList(stored.keys()), QStringList({"area", "height", "max", "min", "schedule", "width"}));
    QCOMPARE(stored.value("area").toArray().at(2).toObject(), QJsonObject({{"x", 70}, {"y", 100}}));
}

void TestDetectorPopups::tamperApplyKeepsMembers()
{
    QVERIFY(open("tamper"));
    QMetaObject::invokeMethod(find("applyDetector"), "clicked");
    const QJsonObject stored = jsonOf(page, "objectTamperDetector");
    QCOMPARE(stored.value("level").toInt(), 4);
    // The schedule grows from the single key "1" to all seven days, while "level" is kept.
    QCOMPARE(stored.value("schedule").toObject().size(), 7);
}

void TestDetectorPopups::copyCardCopiesTheChosenDays()
{
    QVERIFY(open("motion"));
    QObject *week = popup->property("schedule").value<QObject *>();
    QObject *monday = week->property("monday").value<QObject *>();
    QObject *tuesday = week->property("tuesday").value<QObject *>();
    QObject *wednesday = week->property("wednesday").value<QObject *>();
    QObject *friday = week->property("friday").value<QObject *>();
    // The week's fromJson takes a QJsonObject, so the argument is named with that exact type and
    // not as a QVariant. Only Wednesday and Friday get intervals.
    QMetaObject::invokeMethod(week, "fromJson", Q_ARG(QJsonObject, QJsonDocument::fromJson(
        R"({"3": [{"begin": "08:00", "end": "12:00"}], "5": [{"begin": "01:00", "end": "02:00"}]})").object()));
    const QString wednesdayBefore = wednesday->property("settings").toString();
    const QString fridayBefore = friday->property("settings").toString();
    // Makes sure that the source day is not empty; otherwise the comparisons after copying would
    // hold without any copy.
    QVERIFY(wednesdayBefore.contains("08:00"));

    // The options button of Wednesday opens the card beside that row.
    QMetaObject::invokeMethod(find("dayOptions2"), "clicked");
    QQuickItem *layer = popup->property("copyCard").value<QQuickItem *>();
    QVERIFY(layer->isVisible());
    QQuickItem *card = find("copyCard");
    // The card moves down 30 px for each day from 230 for Monday: Wednesday is 230 + 2 * 30 = 290,
    // and Sunday, used in another test, 230 + 6 * 30 = 410.
    QCOMPARE(card->position(), QPointF(260, 290));
    QMetaObject::invokeMethod(find("allDays"), "clicked");
    // All days are chosen first and Friday is then taken out, which shows that a single switch
    // still counts after "all" and that an unchosen day keeps its intervals.
    QMetaObject::invokeMethod(toggle(layer, 4), "setValue", Q_ARG(QVariant, false));
    QMetaObject::invokeMethod(find("copyDays"), "clicked");
    QCOMPARE(monday->property("settings").toString(), wednesdayBefore);
    QCOMPARE(tuesday->property("settings").toString(), wednesdayBefore);
    QCOMPARE(wednesday->property("settings").toString(), wednesdayBefore);
    QCOMPARE(friday->property("settings").toString(), fridayBefore);
    // "COPY" fades the card out, then hides the layer.
    QVERIFY(layer->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!layer->isVisible(), 2000);
    // The switches keep their state for the next opening.
    QMetaObject::invokeMethod(find("dayOptions0"), "clicked");
    QCOMPARE(find("copyCard")->y(), 230.0);
    QVERIFY(toggle(layer, 0)->property("value").toBool());
    QVERIFY(!toggle(layer, 4)->property("value").toBool());
}

void TestDetectorPopups::clickOutsideClosesTheCardAtOnce()
{
    QVERIFY(open("tamper"));
    QMetaObject::invokeMethod(find("dayOptions6"), "clicked");
    QQuickItem *layer = popup->property("copyCard").value<QQuickItem *>();
    QVERIFY(layer->isVisible());
    QCOMPARE(find("copyCard")->y(), 410.0);
    // A click on the card itself keeps it.
    QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 500));
    QVERIFY(layer->isVisible());
    // Real clicks are needed in this test, because it is about whether the card or the layer
    // around it receives them. Here the layer is hidden at once, without the fade that follows a
    // copy.
    QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    QVERIFY(!layer->isVisible());
}

void TestDetectorPopups::motionPopupIsDrawn()
{
    QVERIFY(open("motion"));
    find("detectorMesh")->setProperty("mask", QJsonArray{true, true, true});
    // The three switched-on cells in the mesh green over the grey backdrop,
    // once the popup has been drawn with the new mask.
    QQuickItem *mesh = find("detectorMesh");
    // The grid is 480 × 320 with cells of 48 × 32, so (24, 16) is the middle of the first cell.
    // The scene point serves directly as a pixel position in the shot.
    const QPoint cell = mesh->mapToScene(QPointF(24, 16)).toPoint();
    QImage shot;
    // Only a shot as wide as the window matches scene points to pixels one to one.
    const auto grabbedWindow = [&] { return !shot.isNull() && shot.width() == window->width(); };
    // Grabs again until the green appears, since an early shot may still show the popup before the
    // new mask. The size is tested first, so no pixel is read from an empty image.
    const bool drawn = TestSupport::waitFor([&] {
        shot = TestSupport::grab(window.get(), "videosettings", "motion-popup");
        return grabbedWindow() && shot.pixelColor(cell).green() > shot.pixelColor(cell).red() + 30;
    }, 15000);
    // Skips only when no usable shot came. A proper shot without the green goes on and fails below
    // with the colour it had.
    if (!drawn && !grabbedWindow())
        QSKIP("this platform grabs no window");
    const QColor seen = shot.pixelColor(cell);
    QVERIFY2(seen.green() > seen.red() + 30, qPrintable(seen.name()));
    // The middle of the cell five columns and five rows further, at (264, 176), which the
    // three-entry mask does not switch on.
    const QPoint off = mesh->mapToScene(QPointF(24 + 48 * 5, 16 + 32 * 5)).toPoint();
    const QColor grey = shot.pixelColor(off);
    QVERIFY2(qAbs(grey.green() - grey.red()) < 20, qPrintable(grey.name()));
}

// This program has a main of its own. The application object comes before the test object, as
// windows and QML items need it.
int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    TestDetectorPopups test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_detectorpopups.moc"
