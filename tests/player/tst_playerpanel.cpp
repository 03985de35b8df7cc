/*
 * Checks a video player's control panel and its parts by building the items directly, sending them
 * synthetic wheel, mouse and hover events, and comparing positions, texts, icons and signal counts
 * at once. Most tests need no window; the last two that draw grab a shown window and sample its
 * pixels. The numbers build on one another: button widths fix the free space for the texts, the
 * player's width less 10 fixes the day's width, and that width fixes how many seconds a pixel
 * stands for. Table-driven tests get their rows from the slot of the same name ending in _data.
 */
#include "cgraphicplayerdecorator.h"
#include "cvideoplayer.h"
#include "cvideoplayerbutton.h"
#include "cvideoplayercontrolpanel.h"
#include "cvideoplayerspeedselector.h"
#include "cvideoplayertimeline.h"
#include "cvideoplayertimelinescale.h"
#include "cvideoplayertimelinescaleevents.h"
#include "cvideoplayertimelinescalemarkup.h"
#include "cvideopreview.h"
#include "cvideoview.h"
#include "qmlkitresources.h"

#include <QQuickWindow>
#include <QSignalSpy>
#include <QtQuick/private/qquickimage_p.h>
#include <QtQuick/private/qquickrectangle_p.h>
#include <QtQuick/private/qquicktext_p.h>
#include <QtTest>

#include <memory>

// Lets a day travel through QVariant, which the folding table needs for addColumn and QFETCH. It
// has to stand at global scope and before the first such use.
Q_DECLARE_METATYPE(Video::TimelineDay)

namespace {

// A day with the given flags set on the seconds [from, to).
void mark(Video::TimelineDay &day, int from, int to, std::initializer_list<int> flags)
{
    // The second at "to" itself stays untouched, so (0, 120) fills exactly two minutes. There is
    // no bounds check here: the day must already hold at least "to" entries.
    for (int i = from; i < to; ++i)
        for (int flag : flags)
            day[i].flags[flag] = 1;
}

// Turns a colour into text that QCOMPARE can print when it differs, in upper case like the
// expected strings.
QString name(const QColor &color)
{
    // Alpha is written only when it matters: opaque yellow gives #FAC02E, while white at alpha 170
    // gives #AAFFFFFF with the alpha first.
    return color.alpha() == 255 ? color.name().toUpper() : color.name(QColor::HexArgb).toUpper();
}

// Delivers a wheel turn straight to the item. The pixel delta stays empty, so the angle delta
// alone carries the turn; 120 is one notch.
void sendWheel(QQuickItem *item, QPointF at, QPoint angle, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // The same point serves as local and global position, since most of these items are in no
    // window. An item must therefore rely on the local one.
    QWheelEvent event(at, at, QPoint(), angle, Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
    // sendEvent returns after the handler has run, so a test can compare right after the call
    // without spinning the event loop.
    QCoreApplication::sendEvent(item, &event);
}

// Sends one left-button event without any hit testing, so the item gets it even when the point
// lies outside its bounds, as the drags to 100000 need.
void sendMouse(QQuickItem *item, QEvent::Type type, QPointF at)
{
    // Only a release reports no button held. A move claims the left button even with no press
    // before it, so an item must remember the press itself to ignore such a move.
    QMouseEvent event(type, at, at, at, Qt::LeftButton, type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
        Qt::NoModifier);
    QCoreApplication::sendEvent(item, &event);
}

// The point is in the receiving item's own coordinates. For the events strip that means the whole
// day, scrolled or not, and not the visible window.
void sendHover(QQuickItem *item, QEvent::Type type, QPointF at)
{
    // Old and new position are equal, so a handler gets no movement from the event and must work
    // from the position alone.
    QHoverEvent event(type, at, at);
    QCoreApplication::sendEvent(item, &event);
}

// A player in archive mode as wide as asked; its timeline is that less 10.
std::unique_ptr<CVideoPlayer> archivePlayer(qreal width)
{
    std::unique_ptr<CVideoPlayer> player(new CVideoPlayer);
    // The height of 300 puts the 75 px panel at y 225. A width of 490 gives a 480 px day, and 1450
    // gives 1440 px, one pixel a minute.
    player->setSize(QSizeF(width, 300));
    player->switchArchiveMode();
    return player;
}

} // namespace

// The control panel's layout and its controls, the speed selector, the
// hover preview and the day timeline, on a player without a server.
class TestPlayerPanel : public QObject
{
    Q_OBJECT

private slots:
    // QtTest finds this slot by its name and runs it once, before the first test.
    void initTestCase();

    // QtTest pairs a test with its table by name alone, so both must be renamed together; the test
    // then runs once for each row.
    void textsFollowTheFreeSpace_data();
    void textsFollowTheFreeSpace();
    void defaultArchivePositions();
    void flagsMoveTheGroups_data();
    void flagsMoveTheGroups();
    void realtimeHidesTheArchiveElements();
    void playerDrivesTheIcons();
    void zeroWidthPanel();
    void panelWithoutPlayerSendsNothing();

    void speedSelector_data();
    void speedSelector();

    void previewShade_data();
    void previewShade();
    void olderAnswerStillReplacesThePicture();
    void previewFollowsThePointer();

    void zoomIsClampedAndKeepsTheMinute();
    void labelLevels_data();
    void labelLevels();
    void wheelModifiers_data();
    void wheelModifiers();
    void decoratorAsDrawn();
    void folding_data();
    void folding();
    void hoverMoments();
    void clickSeeks_data();
    void clickSeeks();
    void barsAsDrawn();
};

void TestPlayerPanel::initTestCase()
{
    initQmlKitResources();
}

// Defaults in archive mode: the groups take 178 px on the left and 92 px on the right.
void TestPlayerPanel::textsFollowTheFreeSpace_data()
{
    // The rows stand on both sides of each limit: 49 and 50 for showing the texts, 120 and 121 for
    // the step from 8 px to 12 px, 170 and 171 for the four-digit year.
    QTest::addColumn<int>("free");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<QString>("dayFormat");
    QTest::newRow("49") << 49 << false << 0 << QString();
    QTest::newRow("50") << 50 << true << 8 << "dd.MM.yy";
    QTest::newRow("120") << 120 << true << 8 << "dd.MM.yy";
    QTest::newRow("121") << 121 << true << 12 << "dd.MM.yy";
    QTest::newRow("170") << 170 << true << 12 << "dd.MM.yy";
    QTest::newRow("171") << 171 << true << 12 << "dd.MM.yyyy";
}

void TestPlayerPanel::textsFollowTheFreeSpace()
{
    QFETCH(int, free);
    QFETCH(bool, shown);
    QFETCH(int, pixelSize);
    QFETCH(QString, dayFormat);
    // The player's width is built backwards from the wanted gap: 121 free pixels need 178 + 92 +
    // 121 = 391. A change to any default button breaks this sum.
    const int w = 178 + 92 + free;
    auto player = archivePlayer(w);
    CVideoPlayerControlPanel *panel = player->controlPanel();
    const QDate day(2026, 3, 7);
    panel->setCurrentDay(day);
    panel->setCurrentMoment(QTime(13, 4, 5));
    QCOMPARE(panel->width(), qreal(w));
    QCOMPARE(panel->momentText()->isVisible(), shown);
    QCOMPARE(panel->dayText()->isVisible(), shown);
    // The text is kept up to date even while hidden, so this check comes before the early return.
    QCOMPARE(panel->momentText()->text(), QStringLiteral("13:04:05"));
    if (!shown)
        return;
    // Lays out again with both texts set. In the one-line form the day ends 5 px before the
    // moment, so its x depends on how wide its own text is.
    panel->updateElements();
    QCOMPARE(panel->momentText()->font().pixelSize(), pixelSize);
    // 75 is QFont::Bold on the weight scale from 0 to 99.
    QCOMPARE(panel->momentText()->font().weight(), 75);
    QCOMPARE(panel->dayText()->text(), day.toString(dayFormat));
    if (pixelSize == 8) { // two lines, one above the other
        // With 50 free the panel is 320 wide and the moment starts at 183, 5 px after the left
        // group ends at 178. The day shares that x and sits 10 px lower.
        QCOMPARE(panel->momentText()->position(), QPointF(w - 45 - 92, 75 - 27.5));
        QCOMPARE(panel->dayText()->position(), QPointF(w - 45 - 92, 75 - 17.5));
    } else { // one line, the day left of the moment
        // The one-line moment is placed 65 px left of the right group: with 121 free that is 391 -
        // 65 - 92 = 234, which leaves 56 px for the day before it.
        QCOMPARE(panel->momentText()->position(), QPointF(w - 65 - 92, 75 - 23.5));
        QCOMPARE(panel->dayText()->y(), 75 - 23.5);
        // Measured by the right edge, so the check holds whichever font the machine supplies.
        QCOMPARE(panel->dayText()->x() + panel->dayText()->width() + 5, qreal(w - 65 - 92));
    }
}

// Pins the places that the other tests take as given, above all the 178 and 92 px used up by the
// two groups.
void TestPlayerPanel::defaultArchivePositions()
{
    const int w = 600;
    auto player = archivePlayer(w);
    CVideoPlayerControlPanel *panel = player->controlPanel();
    QCOMPARE(panel->position(), QPointF(0, 300 - 75));
    QCOMPARE(panel->playButton()->x(), 2.0);
    QCOMPARE(panel->modeButton()->x(), 32.0);
    QCOMPARE(panel->speedSelector()->x(), 62.0);
    // The step from the selector is 86 px, not its width of 90. With the calendar's own 30 px the
    // left group thus ends at 178.
    QCOMPARE(panel->calendarButton()->x(), 148.0);
    QCOMPARE(panel->positionButton()->x(), qreal(w - 32));
    QCOMPARE(panel->settingsButton()->x(), qreal(w - 62));
    QCOMPARE(panel->muteButton()->x(), qreal(w - 92));
    QCOMPARE(panel->playButton()->y(), 75.0 - 32);
    QCOMPARE(panel->speedSelector()->y(), 75.0 - 32);
    QCOMPARE(panel->speedSelector()->size(), QSizeF(90, 30));
    QVERIFY(panel->timelineItem()->isVisible());
    QCOMPARE(panel->timelineItem()->position(), QPointF(5, 20));
    QCOMPARE(panel->timelineItem()->width(), qreal(w - 10));
    // The card is 115 px tall, so its lower edge meets the top of the timeline at y 20 and the
    // rest stands above the panel.
    QCOMPARE(panel->preview()->y(), 20.0 - 115);
    QVERIFY(!panel->writeButton()->isVisible());
    // Widening after a squeeze shows the texts again at their new places.
    player->setWidth(300);
    // At 300 px only 300 - 270 = 30 px are free, under the 50 the texts need.
    QVERIFY(!panel->momentText()->isVisible());
    player->setWidth(800);
    QVERIFY(panel->momentText()->isVisible());
    // At 800 px 530 are free, so the one-line form applies and the moment starts at 643.
    QCOMPARE(panel->momentText()->x(), qreal(800 - 65 - 92));
}

void TestPlayerPanel::flagsMoveTheGroups_data()
{
    // Each row flips one flag from its default and looks at the neighbour that has to close the
    // gap or make room.
    QTest::addColumn<QString>("flag");
    QTest::addColumn<QString>("element");
    QTest::addColumn<qreal>("x");
    const qreal w = 600;
    QTest::newRow("play off: mode at 2") << "playEnable" << "mode" << 2.0;
    QTest::newRow("mode off: speed at 32") << "modeEnable" << "speed" << 32.0;
    // Without the selector the calendar moves 86 px to the left, from 148 to 62. A missing button
    // moves its neighbour by 30.
    QTest::newRow("speed off: calendar at 62") << "speedEnable" << "calendar" << 62.0;
    QTest::newRow("position off: settings at W - 32") << "positionEnable" << "settings" << w - 32;
    QTest::newRow("settings off: mute at W - 62") << "settingsEnable" << "mute" << w - 62;
    QTest::newRow("write on: after the calendar") << "writeEnable" << "write" << 178.0;
}

void TestPlayerPanel::flagsMoveTheGroups()
{
    QFETCH(QString, flag);
    QFETCH(QString, element);
    QFETCH(qreal, x);
    auto player = archivePlayer(600);
    CVideoPlayerControlPanel *panel = player->controlPanel();
    const QHash<QString, QQuickItem *> elements = { { "mode", panel->modeButton() },
        { "speed", panel->speedSelector() }, { "calendar", panel->calendarButton() },
        { "settings", panel->settingsButton() }, { "mute", panel->muteButton() }, { "write", panel->writeButton() } };
    // Reading the default first lets one test serve both directions: the write flag starts off and
    // gets turned on, the others start on and get turned off.
    const bool was = panel->property(qPrintable(flag)).toBool();
    // The leading "2" is the code that Qt's SIGNAL macro puts before a signature. It ties the test
    // to the naming rule: flag "mute" must notify through muteChanged, and so on.
    const QByteArray signal = "2" + flag.toLatin1() + "Changed()";
    QSignalSpy changes(panel, signal.constData());
    panel->setProperty(qPrintable(flag), !was);
    // Setting the same value again must not signal, so one signal is expected from the two calls.
    panel->setProperty(qPrintable(flag), !was);
    QCOMPARE(changes.count(), 1);
    QVERIFY(elements.value(element)->isVisible());
    QCOMPARE(elements.value(element)->x(), x);
}

void TestPlayerPanel::realtimeHidesTheArchiveElements()
{
    CVideoPlayer player;
    // 800 px would leave ample room for the texts, so their absence below comes from the mode and
    // not from a lack of space.
    player.setSize(QSizeF(800, 300));
    CVideoPlayerControlPanel *panel = player.controlPanel();
    // Off by default, so it is switched on here to see where the button goes in either mode.
    panel->setWriteEnable(true);
    QVERIFY(!panel->timelineItem()->isVisible());
    QVERIFY(!panel->speedSelector()->isVisible());
    QVERIFY(!panel->calendarButton()->isVisible());
    QVERIFY(!panel->momentText()->isVisible());
    QVERIFY(!panel->dayText()->isVisible());
    for (CVideoPlayerButton *button : { panel->playButton(), panel->modeButton(), panel->writeButton(),
             panel->positionButton(), panel->settingsButton(), panel->muteButton() })
        QVERIFY(button->isVisible());
    QCOMPARE(panel->writeButton()->x(), 62.0); // no speed or calendar before it
    // The icon names the mode that a click leads to, not the one in force: archive while in
    // realtime, realtime while in archive.
    QCOMPARE(panel->modeButton()->iconItem()->source(), QUrl("qrc:/Images/Icons/White/player_archive.svg"));
    player.switchArchiveMode();
    QVERIFY(panel->timelineItem()->isVisible());
    QCOMPARE(panel->modeButton()->iconItem()->source(), QUrl("qrc:/Images/Icons/White/player_realtime.svg"));
    QCOMPARE(panel->writeButton()->x(), 178.0);
    panel->setMuteEnable(false);
    QVERIFY(!panel->muteButton()->isVisible());
}

// The icons and the zoom must follow calls made on the player itself, with no click on the panel.
void TestPlayerPanel::playerDrivesTheIcons()
{
    CVideoPlayer player;
    CVideoPlayerControlPanel *panel = player.controlPanel();
    auto source = [](CVideoPlayerButton *button) { return button->iconItem()->source().toString(); };
    QCOMPARE(source(panel->playButton()), QStringLiteral("qrc:/Images/Icons/White/player_pause.svg"));
    player.pause();
    QCOMPARE(source(panel->playButton()), QStringLiteral("qrc:/Images/Icons/White/player_play.svg"));
    player.stop();
    // A stopped player shows the pause icon again, the same as a new one, so stop also undoes the
    // look of an earlier pause.
    QCOMPARE(source(panel->playButton()), QStringLiteral("qrc:/Images/Icons/White/player_pause.svg"));
    player.setMute(true);
    QCOMPARE(source(panel->muteButton()), QStringLiteral("qrc:/Images/Icons/White/player_mute.svg"));
    player.setSize(QSizeF(490, 300));
    player.switchArchiveMode();
    CVideoPlayerTimeline *timeline = panel->timelineItem();
    sendWheel(timeline, QPointF(100, 10), QPoint(0, 120));
    // Proves that the day really was widened; otherwise the return to 480 further down would show
    // nothing.
    QVERIFY(timeline->scale()->width() > 480);
    player.setPosition(CVideoPlayer::FullScreen);
    QCOMPARE(source(panel->positionButton()), QStringLiteral("qrc:/Images/Icons/White/player_inframe.svg"));
    QCOMPARE(timeline->scale()->width(), 480.0); // back to zoom 1
    QCOMPARE(timeline->scale()->markup()->level(), 0);
    // Unchecked is the starting state, so setting false is no change and must stay silent; only
    // the step to true signals.
    QSignalSpy checks(panel, &CVideoPlayerControlPanel::writeCheckedChanged);
    panel->setWriteChecked(false);
    QCOMPARE(checks.count(), 0);
    panel->setWriteChecked(true);
    QCOMPARE(checks.count(), 1);
    QCOMPARE(source(panel->writeButton()), QStringLiteral("qrc:/Images/Icons/White/write_checked.svg"));
}

void TestPlayerPanel::zeroWidthPanel()
{
    auto player = archivePlayer(0);
    CVideoPlayerControlPanel *panel = player->controlPanel();
    QCOMPARE(panel->width(), 0.0);
    // The timeline is 10 px narrower than the player, but the result stops at 0 and does not
    // become -10.
    QCOMPARE(panel->timelineItem()->width(), 0.0);
    QVERIFY(!panel->momentText()->isVisible());
    QVERIFY(panel->timelineItem()->scale()->events()->pixels().isEmpty());
    // One notch normally adds 1200 px. On a day without width it must add nothing, and the pixel
    // list stays empty.
    sendWheel(panel->timelineItem(), QPointF(0, 5), QPoint(0, 120));
    QCOMPARE(panel->timelineItem()->scale()->width(), 0.0);
}

void TestPlayerPanel::panelWithoutPlayerSendsNothing()
{
    CVideoPlayerControlPanel panel;
    panel.setWidth(600);
    panel.updateElements();
    QVERIFY(!panel.timelineItem()->isVisible()); // drawn as in realtime
    QSignalSpy clicked(panel.playButton(), &CVideoPlayerButton::clicked);
    // The card is placed and given its moment by the panel alone, so this part works with no
    // player to ask for a picture.
    panel.movePreview(100, QTime(10, 0));
    QVERIFY(panel.preview()->isVisible());
    QCOMPARE(panel.preview()->moment(), QTime(10, 0));
    // These calls would reach for the player. There is no result to compare: the test is that they
    // return.
    panel.moveTo(QTime(10, 0));
    panel.updateTimeline();
    // The same one level lower: a timeline that belongs to no panel must take a seek and a preview
    // request and keep its day as wide as itself.
    CVideoPlayerTimeline timeline;
    timeline.setWidth(300);
    timeline.moveTo(QTime(1, 0));
    timeline.showPreview(5, QTime(1, 0));
    QCOMPARE(timeline.scale()->width(), 300.0);
}

// Selector 90 px wide: cells of 90 / 7 px.
void TestPlayerPanel::speedSelector_data()
{
    // Cells are 90 / 7 = 12.86 px wide and count from -2, and the speed is 2 to the power of the
    // value. A release at 40 falls in cell 3, so the value is 1 and the text "2x".
    QTest::addColumn<qreal>("press");
    QTest::addColumn<qreal>("move");
    QTest::addColumn<qreal>("release");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("first cell") << 1.0 << 1.0 << 1.0 << -2 << ".25x";
    QTest::newRow("left edge") << 0.0 << 0.0 << 0.0 << -2 << ".25x";
    // The release at 89.6 is still inside the last cell, as 89.6 / 12.86 = 6.97. Releases beyond
    // either end are held to the first or last cell.
    QTest::newRow("right edge") << 89.0 << 89.0 << 89.6 << 4 << "16x";
    QTest::newRow("released right of it") << 40.0 << 200.0 << 200.0 << 4 << "16x";
    QTest::newRow("released left of it") << 40.0 << -50.0 << -50.0 << -2 << ".25x";
    QTest::newRow("fourth cell") << 40.0 << 40.0 << 40.0 << 1 << "2x";
    QTest::newRow("moved from second to fifth") << 15.0 << 55.0 << 55.0 << 2 << "4x";
}

void TestPlayerPanel::speedSelector()
{
    QFETCH(qreal, press);
    QFETCH(qreal, move);
    QFETCH(qreal, release);
    QFETCH(int, value);
    QFETCH(QString, text);
    CVideoPlayerSpeedSelector selector;
    int changes = 0;
    connect(&selector, &CVideoPlayerSpeedSelector::changed, this, [&changes] { ++changes; });
    QCOMPARE(selector.label()->text(), QStringLiteral("1x"));
    QCOMPARE(selector.marker()->y(), 5.5);
    sendMouse(&selector, QEvent::MouseMove, QPointF(move, 10)); // not pressed: ignored
    QCOMPARE(selector.label()->text(), QStringLiteral("1x"));
    sendMouse(&selector, QEvent::MouseButtonPress, QPointF(press, 10));
    sendMouse(&selector, QEvent::MouseMove, QPointF(move, 10));
    // The label already shows the cell under the pointer during the drag, before the release
    // settles the value.
    QCOMPARE(selector.label()->text(), text);
    // The marker goes by whole pixels: 55 gives 55 / 12 = 4 and x 44.5, while 89 gives 7 and is
    // limited to 6, so x is 68.5. That is 9.5 px left of the cell's middle.
    const int moved = qBound(0, int(std::floor(move + 0.5)) / 12, 6); // cells of 12 whole px
    QCOMPARE(selector.marker()->x(), 12 * moved + 6 - 9.5);
    sendMouse(&selector, QEvent::MouseButtonRelease, QPointF(release, 10));
    QCOMPARE(int(selector.value()), value);
    // The count covers press, move and release together, so a drag across several cells must
    // report once, not once a cell.
    QCOMPARE(changes, value == 0 ? 0 : 1);
    QCOMPARE(CVideoPlayerSpeedSelector::descriptionText(selector.value()), text);
}

void TestPlayerPanel::previewShade_data()
{
    // The limit of 10 s is inclusive and works in both directions: 10000 ms leaves the picture
    // clear, 10001 shades it.
    QTest::addColumn<qint64>("distance");
    QTest::addColumn<bool>("shaded");
    QTest::newRow("same moment") << qint64(0) << false;
    QTest::newRow("10000 ms later") << qint64(10000) << false;
    QTest::newRow("10000 ms earlier") << qint64(-10000) << false;
    QTest::newRow("10001 ms later") << qint64(10001) << true;
    // The multiplication starts from qint64 because the product, 7776000000, does not fit in 32
    // bits.
    QTest::newRow("months away") << qint64(90) * 24 * 3600 * 1000 << true;
}

void TestPlayerPanel::previewShade()
{
    QFETCH(qint64, distance);
    QFETCH(bool, shaded);
    CVideoPreview preview;
    QCOMPARE(preview.size(), QSizeF(140, 115));
    QCOMPARE(preview.picture()->size(), QSizeF(130, 95));
    QVERIFY(preview.isShaded()); // nothing shown yet
    preview.requestMoment(QDateTime(QDate(2026, 1, 5), QTime(10, 0)));
    QVERIFY(preview.isShaded()); // the first request is far from 2000-01-01
    const QDateTime shown(QDate(2026, 1, 5), QTime(10, 0));
    // A planar frame takes one byte a pixel for brightness plus half as much for both colour
    // planes: 256 + 128 = 384 bytes. 0x80 throughout is mid-grey.
    const QByteArray frame(16 * 16 * 3 / 2, char(0x80));
    preview.show(reinterpret_cast<const uchar *>(frame.constData()), 16, 16, shown);
    QVERIFY(!preview.isShaded());
    // No new picture arrives after this request, so the distance to the one already shown decides
    // alone whether it is shaded.
    preview.requestMoment(shown.addMSecs(distance));
    QCOMPARE(preview.isShaded(), shaded);
    QCOMPARE(preview.shadeItem()->isVisible(), shaded);
    preview.setMoment(QTime(9, 5, 7));
    QCOMPARE(preview.text(), QStringLiteral("09:05:07"));
}

void TestPlayerPanel::olderAnswerStillReplacesThePicture()
{
    CVideoPreview preview;
    const QByteArray frame(16 * 16 * 3 / 2, char(0x80));
    const QDateTime later(QDate(2026, 1, 5), QTime(12, 0));
    preview.requestMoment(later);
    // The answer is for 11:00 although 12:00 was asked for. An hour is far beyond the 10 s limit,
    // yet a new picture clears the shade without being compared with the request.
    preview.show(reinterpret_cast<const uchar *>(frame.constData()), 16, 16, later.addSecs(-3600));
    QCOMPARE(preview.shownMoment(), later.addSecs(-3600));
    QVERIFY(!preview.isShaded());
}

// The panel asks anew only 30 s of day time or more from its last request.
void TestPlayerPanel::previewFollowsThePointer()
{
    auto player = archivePlayer(490);
    CVideoPlayerControlPanel *panel = player->controlPanel();
    CVideoPreview *preview = panel->preview();
    panel->movePreview(200, QTime(10, 0, 0));
    QVERIFY(preview->isVisible());
    // The card is 140 px wide and centred on the pointer, hence the 70.
    QCOMPARE(preview->x(), 200 - 70.0);
    QCOMPARE(preview->moment(), QTime(10, 0, 0));
    // 29 s is too close for a new request, so only the card moves; its moment stays at the last
    // one asked for.
    panel->movePreview(210, QTime(10, 0, 29));
    QCOMPARE(preview->x(), 210 - 70.0);
    QCOMPARE(preview->moment(), QTime(10, 0, 0));
    panel->movePreview(190, QTime(9, 59, 31));
    QCOMPARE(preview->moment(), QTime(10, 0, 0));
    // The distance counts from the last request at 10:00:00, not from the pointer's last stop at
    // 9:59:31. Exactly 30 s is enough.
    panel->movePreview(220, QTime(10, 0, 30));
    QCOMPARE(preview->moment(), QTime(10, 0, 30));
    panel->hidePreview();
    QVERIFY(!preview->isVisible());
    // 10:00:50 is 20 s from the remembered 10:00:30, so showing the card again starts no new
    // request.
    panel->showPreview(220, QTime(10, 0, 50)); // the remembered moment survives the hide
    QCOMPARE(preview->moment(), QTime(10, 0, 30));
}

void TestPlayerPanel::zoomIsClampedAndKeepsTheMinute()
{
    CVideoPlayerTimeline timeline;
    timeline.setWidth(480);
    CVideoPlayerTimelineScale *scale = timeline.scale();
    // At zoom 1 neither scrolling nor dragging moves the day.
    sendWheel(&timeline, QPointF(100, 5), QPoint(0, 120), Qt::AltModifier);
    // The day is exactly as wide as its window here, which leaves x no range but 0.
    QCOMPARE(scale->x(), 0.0);
    sendMouse(&timeline, QEvent::MouseButtonPress, QPointF(100, 5));
    sendMouse(&timeline, QEvent::MouseMove, QPointF(160, 5));
    sendMouse(&timeline, QEvent::MouseButtonRelease, QPointF(160, 5));
    QCOMPARE(scale->x(), 0.0);

    // One notch at the middle: 480 + 60 * 20 px; minute 720 stays under x 240.
    sendWheel(&timeline, QPointF(240, 5), QPoint(0, 120));
    // Half the angle, 60, times 20 px makes 1200 px a notch. The step is added and not multiplied,
    // so it is the same at any zoom.
    QCOMPARE(scale->width(), 1680.0);
    // Minute 720 lies at pixel 840 of the new day, so the day has to start at 240 - 840 = -600 to
    // keep it under the pointer.
    QCOMPARE(scale->x(), 240 - 840.0);
    QCOMPARE(scale->markup()->width(), 1680.0);
    // The events are folded afresh for each width and hold one entry a pixel.
    QCOMPARE(scale->events()->pixels().size(), 1680);

    // Further in at x 100: the minute under the pointer stays there.
    for (int notch = 0; notch < 3; ++notch) {
        // The pointer's offset into the day, scaled to 1440 minutes. It must come out equal before
        // and after the notch, apart from rounding in the doubles.
        const double before = (100 - scale->x()) * 1440 / scale->width();
        sendWheel(&timeline, QPointF(100, 5), QPoint(0, 120));
        QVERIFY(qAbs((100 - scale->x()) * 1440 / scale->width() - before) < 1e-9);
    }
    for (int notch = 0; notch < 20; ++notch)
        sendWheel(&timeline, QPointF(100, 5), QPoint(0, 120));
    // The day grows to 24 times the window at most, so one hour then fills it. The surplus notches
    // change nothing.
    QCOMPARE(scale->width(), 24 * 480.0);
    QCOMPARE(scale->markup()->level(), 3);

    // Dragging right by 50 px brings earlier hours in, up to the day's start.
    const double x = scale->x();
    sendMouse(&timeline, QEvent::MouseButtonPress, QPointF(100, 5));
    // The drag of 50.4 px counts as 50, since the day moves by whole pixels.
    sendMouse(&timeline, QEvent::MouseMove, QPointF(150.4, 5));
    QCOMPARE(scale->x(), qMin(0.0, x + 50));
    sendMouse(&timeline, QEvent::MouseMove, QPointF(100000, 5));
    QCOMPARE(scale->x(), 0.0);
    sendMouse(&timeline, QEvent::MouseMove, QPointF(-100000, 5));
    // x runs from -(11520 - 480) = -11040 up to 0, so neither end of the day can be pulled inside
    // the window.
    QCOMPARE(scale->x(), -(24 * 480.0 - 480));
    sendMouse(&timeline, QEvent::MouseButtonRelease, QPointF(0, 5));

    // Ten notches would already undo the zoom; the rest show that the day never gets narrower than
    // its window.
    for (int notch = 0; notch < 30; ++notch)
        sendWheel(&timeline, QPointF(100, 5), QPoint(0, -120));
    QCOMPARE(scale->width(), 480.0);
    QCOMPARE(scale->x(), 0.0);
    QCOMPARE(scale->markup()->level(), 0);

    // A playing moment's marker stays at its place on the widened day.
    timeline.setCurrentMoment(QTime(6, 0));
    // 6:00 is a quarter of the day, pixel 120 of 480, and the marker starts 1 px left of it.
    QCOMPARE(scale->marker()->x(), 120 - 1.0);
    sendWheel(&timeline, QPointF(0, 5), QPoint(0, 120));
    QCOMPARE(scale->marker()->x(), 1680 / 4 - 1.0);

    // A new width returns to zoom 1 and keeps the level of the last zoom.
    for (int notch = 0; notch < 10; ++notch)
        sendWheel(&timeline, QPointF(0, 5), QPoint(0, 120));
    // Ten more notches from 1680 run into the 11520 limit, which gives the finest labels.
    QCOMPARE(scale->markup()->level(), 3);
    timeline.setWidth(400);
    QCOMPARE(scale->width(), 400.0);
    QCOMPARE(scale->x(), 0.0);
    // Resizing resets the width but not the label level; only resetScale, or another zoom, sets
    // the level anew.
    QCOMPARE(scale->markup()->level(), 3);
    timeline.resetScale();
    QCOMPARE(scale->markup()->level(), 0);
}

// From zoom 1 on a 480 px window, a step a widens the day by a * 20 px.
void TestPlayerPanel::labelLevels_data()
{
    // In the row names e equals 100 * 480 / width. A delta of 152 gives 480 + 76 * 20 = 2000 px
    // and e = 24, still level 0; 154 gives 2020 px and 23.8, so level 1. The limits 12 and 6 work
    // alike, and the exact value stays on the coarser level.
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("level");
    QTest::addColumn<QStringList>("some");
    QTest::newRow("e = 24") << 152 << 0 << QStringList({ "00", "10", "23" });
    QTest::newRow("just above 24 x 1/100") << 154 << 1 << QStringList({ "00:00", "10:00" });
    QTest::newRow("e = 12") << 352 << 1 << QStringList({ "23:00" });
    QTest::newRow("just under 12") << 354 << 2 << QStringList({ "10:00", "10:30" });
    QTest::newRow("e = 6") << 752 << 2 << QStringList({ "23:30" });
    QTest::newRow("just under 6") << 874 << 3 << QStringList({ "10:15", "10:30", "10:45", "23:45" });
}

void TestPlayerPanel::labelLevels()
{
    QFETCH(int, delta);
    QFETCH(int, level);
    QFETCH(QStringList, some);
    CVideoPlayerTimeline timeline;
    timeline.setWidth(480);
    sendWheel(&timeline, QPointF(0, 5), QPoint(0, delta));
    CVideoPlayerTimelineScaleMarkup *markup = timeline.scale()->markup();
    QCOMPARE(markup->level(), level);
    const QMap<int, QString> labels = markup->labels();
    // Levels 0 and 1 carry a label for each hour and differ only in their text; level 2 adds the
    // half hours, 48 in all, and level 3 the quarters, 96.
    QCOMPARE(labels.size(), 24 * (level == 3 ? 4 : level == 2 ? 2 : 1));
    for (const QString &text : some) {
        // Labels are keyed by hour * 100 + minute: "10:45" is 1045, and the short form "23" is
        // 2300.
        const int key = text.left(2).toInt() * 100 + (text.size() > 2 ? text.mid(3).toInt() : 0);
        QCOMPARE(labels.value(key), text);
    }
}

void TestPlayerPanel::wheelModifiers_data()
{
    // The main axis decides first: vertical zooms unless Alt is the only modifier, horizontal
    // scrolls unless Ctrl is held. Shift changes neither.
    QTest::addColumn<QPoint>("angle");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("shift");
    // From a day zoomed to 1680 px at x -600.
    QTest::newRow("vertical: zoom") << QPoint(0, -120) << int(Qt::NoModifier) << 480.0 << 0.0;
    QTest::newRow("vertical with shift: zoom") << QPoint(0, -120) << int(Qt::ShiftModifier) << 480.0 << 0.0;
    // A scroll moves the day one pixel for each unit of angle, so a notch is 120 px.
    QTest::newRow("vertical with alt: scroll") << QPoint(0, 120) << int(Qt::AltModifier) << 1680.0 << 120.0;
    QTest::newRow("vertical with alt and ctrl: zoom")
        << QPoint(0, -120) << int(Qt::AltModifier | Qt::ControlModifier) << 480.0 << 0.0;
    QTest::newRow("horizontal: scroll") << QPoint(-120, 0) << int(Qt::NoModifier) << 1680.0 << -120.0;
    QTest::newRow("horizontal with shift: scroll") << QPoint(120, 0) << int(Qt::ShiftModifier) << 1680.0 << 120.0;
    QTest::newRow("horizontal with ctrl: nothing") << QPoint(120, 0) << int(Qt::ControlModifier) << 1680.0 << 0.0;
}

void TestPlayerPanel::wheelModifiers()
{
    QFETCH(QPoint, angle);
    QFETCH(int, modifiers);
    QFETCH(double, width);
    QFETCH(double, shift);
    CVideoPlayerTimeline timeline;
    timeline.setWidth(480);
    sendWheel(&timeline, QPointF(240, 5), QPoint(0, 120));
    // The common starting point: the day has room to scroll both ways, and one notch out brings it
    // back to 480.
    QCOMPARE(timeline.scale()->x(), -600.0);
    sendWheel(&timeline, QPointF(240, 5), angle, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(timeline.scale()->width(), width);
    // A zoom out ends with the day as wide as the window, where x can only be 0; a scroll keeps
    // the width and shifts x.
    if (width == 1680.0)
        QCOMPARE(timeline.scale()->x(), -600.0 + shift);
    else
        QCOMPARE(timeline.scale()->x(), 0.0);
}

// Folded into 1440 px: pixel p holds the seconds 60 p to 60 p + 59.
void TestPlayerPanel::folding_data()
{
    // Runs are written as start pixel, "+", width and colour, so "1+2 #FAC02E" covers the minutes
    // 1 and 2.
    QTest::addColumn<Video::TimelineDay>("day");
    QTest::addColumn<QStringList>("runs");
    Video::TimelineDay redBeatsOrange(Video::secondsPerDay);
    // Seconds 600 to 609 and second 630 all fall into pixel 10. The single second with flag 2
    // decides the colour against ten with flag 3.
    mark(redBeatsOrange, 600, 610, { 0, 3 });
    mark(redBeatsOrange, 630, 631, { 0, 2 });
    QTest::newRow("flag 2 beats flag 3 in one pixel") << redBeatsOrange << QStringList({ "10+1 #D32F2E" });
    Video::TimelineDay yellowOrange(Video::secondsPerDay);
    mark(yellowOrange, 60, 180, { 0, 1 });
    // Twenty of the sixty seconds are enough to colour pixel 3; the share of the pixel does not
    // count.
    mark(yellowOrange, 180, 200, { 0, 3 });
    QTest::newRow("two yellow, one orange") << yellowOrange << QStringList({ "1+2 #FAC02E", "3+1 #F57C01" });
    Video::TimelineDay withoutArchive(Video::secondsPerDay);
    // Flags 1 to 3 draw nothing on seconds that lack flag 0.
    mark(withoutArchive, 0, 3600, { 1, 2, 3 });
    QTest::newRow("flags without flag 0") << withoutArchive << QStringList();
    Video::TimelineDay archive(Video::secondsPerDay);
    mark(archive, 0, 120, { 0 });
    // Second 240 opens pixel 4, so pixels 2 and 3 stay empty and the archive splits into two runs
    // of one colour.
    mark(archive, 240, 300, { 0 });
    // The day's last second must land in the last pixel, 86399 / 60 = 1439, and not one past it.
    mark(archive, 86399, 86400, { 0, 1 });
    QTest::newRow("archive with a gap, event at the end")
        << archive << QStringList({ "0+2 #AAFFFFFF", "4+1 #AAFFFFFF", "1439+1 #FAC02E" });
    // A vector shorter than the day is read as far as it goes: 3600 entries fill pixels 0 to 59
    // and the rest counts as empty, not as stretched.
    Video::TimelineDay shortDay(3600);
    mark(shortDay, 0, 3600, { 0 });
    QTest::newRow("an hour-long vector") << shortDay << QStringList({ "0+60 #AAFFFFFF" });
    QTest::newRow("empty vector") << Video::TimelineDay() << QStringList();
}

void TestPlayerPanel::folding()
{
    QFETCH(Video::TimelineDay, day);
    QFETCH(QStringList, runs);
    auto player = archivePlayer(1450);
    player->prepareTimeline();
    CVideoPlayerTimeline *timeline = player->controlPanel()->timelineItem();
    timeline->setTimeline(day);
    CVideoPlayerTimelineScaleEvents *events = timeline->scale()->events();
    // The number of pixels follows the width and not the data, so even the empty vector gives
    // 1440.
    QCOMPARE(events->pixels().size(), 1440);
    QStringList got;
    // Joins neighbouring pixels of one colour into a run; a change of colour or an empty pixel
    // ends it.
    for (const CVideoPlayerTimelineScaleEvents::Run &run : CVideoPlayerTimelineScaleEvents::runs(events->pixels()))
        got.append(QStringLiteral("%1+%2 %3").arg(run.x).arg(run.width).arg(name(run.color)));
    QCOMPARE(got, runs);
}

// A 490 px player: its day spans 480 px at zoom 1, 180 s a pixel.
void TestPlayerPanel::hoverMoments()
{
    auto player = archivePlayer(490);
    CVideoPlayerControlPanel *panel = player->controlPanel();
    CVideoPlayerTimeline *timeline = panel->timelineItem();
    CVideoPlayerTimelineScaleEvents *events = timeline->scale()->events();
    QSignalSpy contains(panel, &CVideoPlayerControlPanel::mouseContains);
    // 239.5 is rounded to pixel 240, and 240 * 180 s is 12:00. Without the rounding it would be
    // 11:58:30.
    sendHover(events, QEvent::HoverEnter, QPointF(239.5, 3));
    QCOMPARE(contains.count(), 1);
    QCOMPARE(panel->preview()->moment(), QTime(12, 0));
    QCOMPARE(panel->preview()->x(), 240 - 70.0);
    QVERIFY(panel->preview()->isVisible());
    sendHover(events, QEvent::HoverMove, QPointF(20, 3));
    QCOMPARE(panel->preview()->moment(), QTime(1, 0));
    // Zoomed twice as wide and scrolled: the card follows the window, the moment the day.
    sendWheel(timeline, QPointF(0, 5), QPoint(0, 48)); // 480 + 24 * 20
    QCOMPARE(timeline->scale()->width(), 960.0);
    sendWheel(timeline, QPointF(0, 5), QPoint(-100, 0));
    QCOMPARE(timeline->scale()->x(), -100.0);
    // The event's x of 480 is half of the 960 px day, hence noon. The day starts at -100, so in
    // the window the pointer is at 380, which places the card.
    sendHover(events, QEvent::HoverMove, QPointF(480, 3));
    QCOMPARE(panel->preview()->moment(), QTime(12, 0));
    QCOMPARE(panel->preview()->x(), 380 - 70.0);
    sendHover(events, QEvent::HoverLeave, QPointF(480, 3));
    QVERIFY(!panel->preview()->isVisible());
    // Only the entry signals; moving and leaving add nothing.
    QCOMPARE(contains.count(), 1);
}

void TestPlayerPanel::clickSeeks_data()
{
    QTest::addColumn<bool>("archive");
    QTest::addColumn<qreal>("x");
    QTest::addColumn<QTime>("from");
    // The pointer's x is rounded to a pixel worth 180 s: 1.49 becomes 1 and gives 0:03, while
    // 479.6 becomes 480, a full day, and wraps to 0:00 of the same day.
    QTest::newRow("middle") << true << 240.0 << QTime(12, 0);
    QTest::newRow("first pixel") << true << 0.4 << QTime(0, 0);
    QTest::newRow("just below a half") << true << 1.49 << QTime(0, 3);
    QTest::newRow("last half pixel") << true << 479.6 << QTime(0, 0);
    // An invalid time stands for "no seek": the start must stay what it was before the click.
    QTest::newRow("realtime") << false << 240.0 << QTime();
}

void TestPlayerPanel::clickSeeks()
{
    QFETCH(bool, archive);
    QFETCH(qreal, x);
    QFETCH(QTime, from);
    CVideoPlayer player;
    player.setSize(QSizeF(490, 300));
    // Yesterday is over at whatever hour the test runs, so each clicked moment lies in the past.
    const QDate yesterday = QDate::currentDate().addDays(-1);
    player.setDay(yesterday);
    player.switchArchiveMode();
    CVideoPlayerTimelineScaleEvents *events = player.controlPanel()->timelineItem()->scale()->events();
    // The player goes through archive mode first, so the strip has been laid out and the click is
    // turned down because of the mode alone.
    if (!archive)
        player.switchRealtimeMode();
    const QDateTime before = player.from();
    sendMouse(events, QEvent::MouseButtonPress, QPointF(x, 3));
    sendMouse(events, QEvent::MouseButtonRelease, QPointF(x, 3));
    QCOMPARE(player.from(), from.isValid() ? QDateTime(yesterday, from) : before);
}

// What the operator sees of a day: the strip and its bars in their colours.
void TestPlayerPanel::barsAsDrawn()
{
    QQuickWindow window;
    window.setColor(Qt::black);
    window.resize(1450, 300);
    auto *player = new CVideoPlayer(window.contentItem());
    player->setSize(QSizeF(1450, 300));
    player->switchArchiveMode();
    player->setControlPanelEnable(true);
    // The panel is made fully opaque, as the bars' colours are compared exactly and any blending
    // would alter them.
    player->controlPanel()->setOpacity(1);
    Video::TimelineDay day(Video::secondsPerDay);
    // At one pixel a minute the archive covers pixels 0 to 119, with one-pixel events at 60, 70
    // and 80. Pixel 300 lies outside it.
    mark(day, 0, 7200, { 0 });
    mark(day, 3600, 3660, { 1 });
    mark(day, 4200, 4260, { 2 });
    mark(day, 4800, 4860, { 3 });
    CVideoPlayerControlPanel *panel = player->controlPanel();
    panel->timelineItem()->setTimeline(day);
    panel->setCurrentDay(QDate(2026, 12, 24));
    // Set apart from the pixels sampled below, so that the marker's line does not cover one of
    // them.
    panel->setCurrentMoment(QTime(1, 50, 0)); // the marker at pixel 110
    // The card over 01:00, with a mid-grey picture of the moment.
    sendHover(panel->timelineItem()->scale()->events(), QEvent::HoverEnter, QPointF(60, 3));
    const QByteArray frame(64 * 48 * 3 / 2, char(0x80));
    // Comes after the hover, whose request left the card shaded; showing a picture clears that
    // before the grab.
    panel->preview()->show(reinterpret_cast<const uchar *>(frame.constData()), 64, 48,
        QDateTime(QDate(2026, 12, 24), QTime(1, 0)));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The image comes in device pixels while the positions below are in item units, so the samples
    // fit only at a pixel ratio of 1.
    const QImage image = window.grabWindow();
    QVERIFY(!image.isNull());
    // The bars stand 300 - 75 + 20 + 15 + 2 .. + 4 px from the top; the day starts at x 5.
    const int y = 300 - 75 + 20 + 15 + 3;
    auto at = [&](int pixel) { return image.pixelColor(5 + pixel, y); };
    QCOMPARE(at(60).name().toUpper(), QStringLiteral("#FAC02E"));
    QCOMPARE(at(70).name().toUpper(), QStringLiteral("#D32F2E"));
    QCOMPARE(at(80).name().toUpper(), QStringLiteral("#F57C01"));
    // The archive is translucent white, so its brightness is compared with a gap by a margin
    // instead of by an exact colour.
    QVERIFY(qGray(at(30).rgb()) > qGray(at(300).rgb()) + 30); // a gap shows only the faint strip
    // The card: its dark body around the picture, 140 px wide over the pointer, above the bars.
    const QPoint card(int(panel->preview()->x()), int(225 + panel->preview()->y()));
    // The card's x is -10: it stays centred on pixel 60 and is not pushed back in, so its left
    // edge is cut off by the window.
    QCOMPARE(card, QPoint(60 - 70, 225 + 20 - 115));
    QVERIFY(panel->preview()->isVisible());
    QCOMPARE(panel->preview()->text(), QStringLiteral("01:00:00"));
    QVERIFY(qGray(image.pixel(card.x() + 100, card.y() + 110)) < 90); // the strip under the picture
    // The small tolerance allows for rounding when the frame is converted to RGB and scaled.
    QVERIFY(qAbs(qGray(image.pixel(card.x() + 70, card.y() + 50)) - 0x80) < 12); // the picture
    const QString kept = QDir(QStringLiteral(TESSARIN_ARTIFACTS_DIR)).filePath(QStringLiteral("player-panel-day.png"));
    // A failed check leaves the function earlier, so the picture is kept only from a passing run.
    // save does not create the folder.
    image.save(kept);
}

// The frame behind a plan popup's player: black at alpha 180 over the whole
// item, "NO VIDEO" centred in white at alpha 150.
void TestPlayerPanel::decoratorAsDrawn()
{
    QQuickWindow window;
    window.setColor(Qt::white);
    window.resize(200, 120);
    auto *decorator = new CGraphicPlayerDecorator(window.contentItem());
    // Narrower than the window, so the 40 px to its right show that nothing is painted beyond the
    // item.
    decorator->setSize(QSizeF(160, 120));
    QCOMPARE(decorator->text(), QStringLiteral("NO VIDEO"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage image = window.grabWindow();
    QVERIFY(!image.isNull());
    // White under black at alpha 180: 255 * 75 / 255 = 75.
    QVERIFY(qAbs(qGray(image.pixel(3, 3)) - 75) <= 3);
    QVERIFY(qAbs(qGray(image.pixel(155, 115)) - 75) <= 3);
    QCOMPARE(qGray(image.pixel(180, 60)), 255);   // beyond the item
    const QRectF text = decorator->textRect();
    // The item's middle is (80, 60); a pixel of play is left for the measured size of the font.
    QVERIFY(qAbs(text.center().x() - 80) < 1 && qAbs(text.center().y() - 60) < 1);
    int light = 0;
    for (int y = int(text.top()); y < int(text.bottom()); ++y)
        for (int x = int(text.left()); x < int(text.right()); ++x)
            light += qGray(image.pixel(x, y)) > 120;
    QVERIFY2(light > 20, "the text shows");
    for (int y = 0; y < 120; ++y) {
        for (int x = 0; x < 160; ++x) {
            // Outside the text each pixel must be dark. The rectangle is widened by 2 px because
            // smoothed glyph edges may reach past it.
            if (!text.adjusted(-2, -2, 2, 2).contains(QPointF(x, y)))
                QVERIFY(qGray(image.pixel(x, y)) < 90);
        }
    }
    image.save(QDir(QStringLiteral(TESSARIN_ARTIFACTS_DIR)).filePath(QStringLiteral("plan-popup-frame.png")));
}

// Supplies main with an application object, which the items and windows need. The moc file has to
// be included by hand because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestPlayerPanel)
#include "tst_playerpanel.moc"
