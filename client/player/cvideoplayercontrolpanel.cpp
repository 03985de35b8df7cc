/*
 * Builds the strip of controls at the bottom of a player and keeps it in step with the player's
 * state. Button clicks go straight to the player's slots, and the player's change signals come
 * back to handlers here that swap icons or redo the layout. The enable switches pass through
 * setFlag(), and all layout is computed in updateElements(). Pointer positions on the timeline
 * become preview requests in movePreview() and seeks in moveTo(). If the parent is not a
 * CVideoPlayer, player is null and the handlers fall back to defaults or do nothing.
 */
#include "cvideoplayercontrolpanel.h"

#include "cvideoplayer.h"
#include "cvideoplayerbutton.h"
#include "cvideoplayerspeedselector.h"
#include "cvideoplayertimeline.h"
#include "cvideopreview.h"
#include "playerlog.h"

#include <QtQuick/private/qquickimage_p.h>
#include <QtQuick/private/qquicktext_p.h>

namespace {

const char momentFormat[] = "hh:mm:ss";

// Builds a resource address from a bare name: "write" becomes "qrc:/Images/Icons/White/write.svg".
QString icon(const char *name)
{
    return QStringLiteral("qrc:/Images/Icons/White/") + QLatin1String(name) + QStringLiteral(".svg");
}

QQuickText *whiteText(QQuickItem *parent, const QString &text)
{
    auto *made = new QQuickText(parent);
    made->setColor(QColor(255, 255, 255, 255));
    made->setText(text);
    return made;
}

} // namespace

CVideoPlayerControlPanel::CVideoPlayerControlPanel(QQuickItem *parent)
    : QQuickItem(parent)
    , player(qobject_cast<CVideoPlayer *>(parent))
{
    shade = new QQuickImage(this);
    shade->setSource(QUrl(QStringLiteral("qrc:/Images/Icons/Gradients/vertical.svg")));
    shade->setX(0);
    shade->setHeight(75);
    m_timeline = new CVideoPlayerTimeline(this);
    play = button(icon("player_pause"));
    mode = button(icon("player_archive"));
    mute = button(icon("player_sound"));
    fullScreen = button(icon("player_fullscreen"));
    speed = new CVideoPlayerSpeedSelector(this);
    calendar = button(icon("calendar"));
    calendar->setIconSize(20, 20);
    momentLabel = whiteText(this, QStringLiteral("00:00:00"));
    dayLabel = whiteText(this, QStringLiteral("01.01.00"));
    write = button(icon("write"));
    write->setVisible(false);
    settings = button(icon("dimention_auto"));
    // Created after the other elements, so among siblings of equal z the card is painted on top of
    // them.
    m_preview = new CVideoPreview(this);
    m_preview->setVisible(false);
    // The card and the timeline each get a pointer to the other, so this can happen only once both
    // exist.
    m_preview->setTimeline(m_timeline);
    m_timeline->setPreview(m_preview);
    shownTimeline = Video::TimelineDay(Video::secondsPerDay);

    for (CVideoPlayerButton *each : { play, mode, mute, fullScreen, write, settings })
        connect(each, &CVideoPlayerButton::mouseContains, this, &CVideoPlayerControlPanel::mouseContains);
    connect(m_timeline, &CVideoPlayerTimeline::mouseContains, this, &CVideoPlayerControlPanel::mouseContains);
    if (player) {
        connect(play, &CVideoPlayerButton::clicked, player, &CVideoPlayer::onPlayClicked);
        connect(mode, &CVideoPlayerButton::clicked, player, &CVideoPlayer::onModeClicked);
        connect(mute, &CVideoPlayerButton::clicked, player, &CVideoPlayer::onMuteClicked);
        connect(fullScreen, &CVideoPlayerButton::clicked, player, &CVideoPlayer::onPositionClicked);
        // The lambda bridges the selector's Video::Speed to the slot's int. With the player as
        // context object, the connection ends when the player is destroyed.
        connect(speed, &CVideoPlayerSpeedSelector::changed, player,
            [this](Video::Speed value) { player->onSpeedChanged(int(value)); });
        connect(calendar, &CVideoPlayerButton::clicked, player, &CVideoPlayer::onCalendarClicked);
        connect(write, &CVideoPlayerButton::clicked, player, &CVideoPlayer::onWriteClicked);
        connect(settings, &CVideoPlayerButton::clicked, player, &CVideoPlayer::onDimentionsClicked);
        connect(player, &QQuickItem::widthChanged, this, &CVideoPlayerControlPanel::onParentGeometryChanged);
        connect(player, &QQuickItem::heightChanged, this, &CVideoPlayerControlPanel::onParentGeometryChanged);
        connect(player, &CVideoPlayer::stateChanged, this, &CVideoPlayerControlPanel::onPlayerStateChanged);
        connect(player, &CVideoPlayer::positionChanged, this, &CVideoPlayerControlPanel::onPlayerPositionChanged);
        connect(player, &CVideoPlayer::modeChanged, this, &CVideoPlayerControlPanel::onPlayerModeChanged);
        connect(player, &CVideoPlayer::muteChanged, this, &CVideoPlayerControlPanel::onPlayerMuteChanged);
    }
    // Must come before the geometry handler, which subtracts this height to find the panel's y.
    setHeight(75);
    // Signals report only later changes, so the handlers are called once by hand to pick up the
    // player's present size, state, position, sound and mode. They touch nearly all the children
    // and therefore run last.
    onParentGeometryChanged();
    onPlayerStateChanged();
    onPlayerPositionChanged();
    onPlayerMuteChanged();
    onPlayerModeChanged();
}

CVideoPlayerControlPanel::~CVideoPlayerControlPanel()
{
    if (player)
        disconnect(player, &QQuickItem::widthChanged, this, &CVideoPlayerControlPanel::onParentGeometryChanged);
}

CVideoPlayerButton *CVideoPlayerControlPanel::button(const QString &icon)
{
    auto *made = new CVideoPlayerButton(this);
    made->setIcon(icon);
    return made;
}

// Shared path of the nine enable setters: each passes its flag and the signal to emit. Setting the
// value a flag already has does nothing, so neither a signal nor a new layout follows.
void CVideoPlayerControlPanel::setFlag(Flag flag, bool value, void (CVideoPlayerControlPanel::*signal)())
{
    if (flags[flag] == value)
        return;
    flags[flag] = value;
    // These four buttons follow their flag alone.
    if (flag == Play)
        play->setVisible(value);
    else if (flag == Mode)
        mode->setVisible(value);
    else if (flag == Mute)
        mute->setVisible(value);
    else if (flag == Position)
        fullScreen->setVisible(value);
    // Calls the signal through the member pointer. It goes out before the layout, so a directly
    // connected handler sees the new flag but still the old positions.
    emit(this->*signal)();
    updateElements();
}

void CVideoPlayerControlPanel::setPlayEnable(bool value)
{
    setFlag(Play, value, &CVideoPlayerControlPanel::playEnableChanged);
}

void CVideoPlayerControlPanel::setModeEnable(bool value)
{
    setFlag(Mode, value, &CVideoPlayerControlPanel::modeEnableChanged);
}

void CVideoPlayerControlPanel::setSpeedEnable(bool value)
{
    setFlag(Speed, value, &CVideoPlayerControlPanel::speedEnableChanged);
}

void CVideoPlayerControlPanel::setCalendarEnable(bool value)
{
    setFlag(Calendar, value, &CVideoPlayerControlPanel::calendarEnableChanged);
}

void CVideoPlayerControlPanel::setWriteEnable(bool value)
{
    setFlag(Write, value, &CVideoPlayerControlPanel::writeEnableChanged);
}

void CVideoPlayerControlPanel::setPositionEnable(bool value)
{
    setFlag(Position, value, &CVideoPlayerControlPanel::positionEnableChanged);
}

void CVideoPlayerControlPanel::setSettingsEnable(bool value)
{
    setFlag(Settings, value, &CVideoPlayerControlPanel::settingsEnableChanged);
}

void CVideoPlayerControlPanel::setMuteEnable(bool value)
{
    setFlag(Mute, value, &CVideoPlayerControlPanel::muteEnableChanged);
}

void CVideoPlayerControlPanel::setTimelineEnable(bool value)
{
    setFlag(Timeline, value, &CVideoPlayerControlPanel::timelineEnableChanged);
}

bool CVideoPlayerControlPanel::writeChecked() const
{
    return write->isChecked();
}

void CVideoPlayerControlPanel::setWriteChecked(bool value)
{
    // The write button holds the checked state itself, so the comparison, the icon and the signal
    // all follow that single value.
    if (value == write->isChecked())
        return;
    write->setIcon(value ? QStringLiteral("qrc:/Images/Icons/White/write_checked.svg")
                         : QStringLiteral("qrc:/Images/Icons/White/write.svg"));
    write->setChecked(value);
    emit writeCheckedChanged();
}

void CVideoPlayerControlPanel::setCurrentMoment(const QTime &value)
{
    moment = value;
    m_timeline->setCurrentMoment(value);
    // An invalid time gives an empty string, which leaves the label blank.
    momentLabel->setText(value.toString(QLatin1String(momentFormat)));
}

void CVideoPlayerControlPanel::setCurrentDay(const QDate &value)
{
    day = value;
    // Uses the format chosen by the last archive layout. The day is stored as well, so that
    // updateElements() can write it again when the free space calls for another format.
    dayLabel->setText(value.toString(dayFormat));
}

void CVideoPlayerControlPanel::updateTimeline()
{
    if (!player)
        return;
    shownTimeline = player->timeline();
    m_timeline->setTimeline(shownTimeline);
}

bool CVideoPlayerControlPanel::isArchive() const
{
    // Without a player the panel behaves as in live mode, which keeps the timeline, speed,
    // calendar and time texts hidden.
    return player && player->mode() == Video::Archive;
}

void CVideoPlayerControlPanel::onParentGeometryChanged()
{
    if (player) {
        setWidth(player->width());
        // Keeps the panel on the bottom edge: a player 300 px high puts the 75 px panel at y =
        // 225.
        setPosition(QPointF(0, player->height() - height()));
    }
    updateElements();
}

void CVideoPlayerControlPanel::onPlayerStateChanged()
{
    const bool paused = player && player->state() == CVideoPlayer::Pausing;
    // Only the paused state shows the play icon; a stopped player shows the pause icon just like a
    // playing one.
    play->setIcon(icon(paused ? "player_play" : "player_pause"));
}

void CVideoPlayerControlPanel::onPlayerPositionChanged()
{
    const bool full = player && player->position() == CVideoPlayer::FullScreen;
    // The icon shows where a click leads, not the present position: a full-screen player offers
    // the in-frame icon. The mode button follows the same rule.
    fullScreen->setIcon(icon(full ? "player_inframe" : "player_fullscreen"));
    // The timeline's scale starts over on every switch between frame and full screen.
    m_timeline->resetScale();
}

void CVideoPlayerControlPanel::onPlayerModeChanged()
{
    mode->setIcon(icon(isArchive() ? "player_realtime" : "player_archive"));
    updateElements();
}

void CVideoPlayerControlPanel::onPlayerMuteChanged()
{
    const bool muted = player && player->mute();
    // Unlike the mode and position icons, this one shows the present state: a muted player shows
    // the mute icon.
    mute->setIcon(icon(muted ? "player_mute" : "player_sound"));
}

// The elements along the bottom edge: play, mode, speed, calendar and write
// from the left; position, settings and sound from the right; the moment
// and day texts left of the right group as the free space allows.
void CVideoPlayerControlPanel::updateElements()
{
    const qreal w = width();
    const qreal h = height();
    const bool archive = isArchive();
    // Gives the y that leaves 2 px under an item: a 30 px button in the 75 px panel goes to 75 -
    // 32 = 43.
    auto bottom = [h](QQuickItem *item) { return h - (item->height() + 2); };

    shade->setWidth(w);
    shade->setY(h - shade->height());
    // The gradient is requested again at the new size, so it is drawn for this width and not
    // stretched from an earlier one.
    shade->setSourceSize(QSize(int(shade->width()), int(shade->height())));

    const bool timelineShown = flags[Timeline] && archive;
    if (timelineShown) {
        m_timeline->setPosition(QPointF(5, 20));
        // Clamped so that a panel narrower than the two 5 px margins gets a width of 0 and not a
        // negative one.
        m_timeline->setWidth(qMax<qreal>(0, w - 10));
    }
    m_timeline->setVisible(timelineShown);

    // The next free x from the left; a disabled or hidden element does not advance it, so no gap
    // remains. In live mode with 30 px buttons, play takes it to 32, mode to 62 and write to 92.
    int left = 2;
    if (flags[Play]) {
        play->setPosition(QPointF(2, bottom(play)));
        left = int(play->width() + 2);
    }
    if (flags[Mode]) {
        mode->setPosition(QPointF(left, bottom(mode)));
        left = int(left + mode->width());
    }
    const bool speedShown = flags[Speed] && archive;
    if (speedShown) {
        speed->setPosition(QPointF(left, bottom(speed)));
        // Advances 4 px less than the selector's width, so the next element overlaps its right
        // edge by that much.
        left = int(left + speed->width() - 4);
    }
    speed->setVisible(speedShown);
    const bool calendarShown = flags[Calendar] && archive;
    if (calendarShown) {
        calendar->setPosition(QPointF(left, bottom(calendar)));
        left = int(left + calendar->width());
    }
    calendar->setVisible(calendarShown);
    if (flags[Write]) {
        write->setPosition(QPointF(left, bottom(write)));
        left = int(left + write->width());
    }
    write->setVisible(flags[Write]);

    // The width already taken at the right edge, counted inwards. With 30 px buttons, full screen
    // makes it 32, settings 62 and mute 92, which puts mute at x = w - 92.
    int right = 2;
    if (flags[Position]) {
        fullScreen->setPosition(QPointF(w - fullScreen->width() - 2, bottom(fullScreen)));
        right = int(fullScreen->width() + 2);
    }
    if (flags[Settings]) {
        settings->setPosition(QPointF(w - settings->width() - right, bottom(settings)));
        right = int(right + settings->width());
    }
    settings->setVisible(flags[Settings]);
    if (flags[Mute]) {
        mute->setPosition(QPointF(w - mute->width() - right, bottom(mute)));
        right = int(right + mute->width());
    }

    bool textsShown = false;
    if (archive) {
        qCDebug(lcPlayer) << "space = " << w - (left + right);
        // The gap between the two groups decides the text layout. For w = 400, left = 150 and
        // right = 92 it is 158: large texts side by side, with a two-digit year, since four digits
        // need more than 170.
        const int free = int(w - (left + right));
        qCDebug(lcPlayer) << "emptySpace " << free;
        QFont font;
        font.setWeight(75);
        if (free > 120) {
            font.setPixelSize(12);
            momentLabel->setFont(font);
            dayLabel->setFont(font);
            // With w = 400 and right = 92 the time starts at 243 and ends at 303, 5 px short of
            // the right group. The day ends another 5 px before the time.
            momentLabel->setPosition(QPointF(w - 65 - right, h - 23.5));
            momentLabel->setSize(QSizeF(60, 10));
            dayFormat = free > 170 ? QStringLiteral("dd.MM.yyyy") : QStringLiteral("dd.MM.yy");
            dayLabel->setText(day.toString(dayFormat));
            dayLabel->setHeight(12);
            // The implicit width depends on font and text, so both are set before it is read, and
            // the x position below needs the resulting width.
            dayLabel->setWidth(dayLabel->implicitWidth());
            dayLabel->setPosition(QPointF((w - 65 - right) - (dayLabel->width() + 5), h - 23.5));
            textsShown = true;
        } else if (free >= 50) {
            // Between 50 and 120 px the texts no longer fit side by side, so the time is stacked
            // 10 px above the day in a smaller font, both against the right group.
            font.setPixelSize(8);
            momentLabel->setFont(font);
            dayLabel->setFont(font);
            momentLabel->setPosition(QPointF(w - 45 - right, h - 27.5));
            momentLabel->setSize(QSizeF(45, 10));
            dayFormat = QStringLiteral("dd.MM.yy");
            dayLabel->setText(day.toString(dayFormat));
            dayLabel->setPosition(QPointF(w - 45 - right, h - 17.5));
            dayLabel->setSize(QSizeF(45, 10));
            textsShown = true;
        }
    }
    // In live mode, or with less than 50 px free, both texts are hidden together.
    momentLabel->setVisible(textsShown);
    dayLabel->setVisible(textsShown);

    // Puts the card's lower edge at y = 20, where the timeline begins. A card 100 px high gets y =
    // -80 and rises above the panel.
    m_preview->setY(20 - m_preview->height());
}

// Preview following: a new request only 30 s of day time or more away from
// the last one; nearer moves only move the card.
void CVideoPlayerControlPanel::showPreview(double x, const QTime &value)
{
    movePreview(x, value);
}

void CVideoPlayerControlPanel::movePreview(double x, const QTime &value)
{
    // Centres the card on the pointer: x = 200 with a 160 px card gives 120.
    m_preview->setX(x - m_preview->width() / 2);
    m_preview->setVisible(true);
    if (value == requested)
        return;
    // After a request for 10:00:00, a move to 10:00:29 stops here and one to 10:00:30 goes on.
    // Skipped moves leave the stored moment alone, so slow movement still adds up to a new
    // request. The first valid moment passes because nothing has been requested yet.
    if (requested.isValid() && qAbs(requested.secsTo(value)) <= 29)
        return;
    requested = value;
    m_preview->setMoment(value);
    if (player)
        player->preparePreview(value);
}

void CVideoPlayerControlPanel::hidePreview()
{
    // The last requested moment is kept, so hovering again within 29 s of it shows the card
    // without asking the player again.
    m_preview->setVisible(false);
}

void CVideoPlayerControlPanel::moveTo(const QTime &value)
{
    // Seeking has no meaning in a live stream, so the call is ignored there.
    if (!player || player->mode() == Video::Realtime)
        return;
    // The moment has to be stored first, because resume() takes no argument and can learn the new
    // start only from the player's own state.
    player->setFrom(value);
    player->resume();
}
