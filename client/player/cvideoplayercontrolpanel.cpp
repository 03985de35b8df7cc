#include "cvideoplayercontrolpanel.h"

#include "cvideoplayer.h"
#include "cvideoplayerbutton.h"
#include "cvideopreview.h"

CVideoPlayerControlPanel::CVideoPlayerControlPanel(CVideoPlayer *owner)
    : QQuickItem(owner)
    , player(owner)
{
    play = button(QStringLiteral("qrc:/Images/Icons/White/player_pause.svg"));
    mode = button(QStringLiteral("qrc:/Images/Icons/White/player_archive.svg"));
    mute = button(QStringLiteral("qrc:/Images/Icons/White/player_sound.svg"));
    position = button(QStringLiteral("qrc:/Images/Icons/White/player_fullscreen.svg"));
    write = button(QStringLiteral("qrc:/Images/Icons/White/write.svg"));
    write->setVisible(false);
    settings = button(QStringLiteral("qrc:/Images/Icons/White/dimention_auto.svg"));
    m_preview = new CVideoPreview(this);
    m_preview->setVisible(false);
    shownTimeline = Video::TimelineDay(Video::secondsPerDay);

    connect(play, &CVideoPlayerButton::clicked, player, &CVideoPlayer::onPlayClicked);
    connect(mode, &CVideoPlayerButton::clicked, player, &CVideoPlayer::onModeClicked);
    connect(mute, &CVideoPlayerButton::clicked, player, &CVideoPlayer::onMuteClicked);
    connect(position, &CVideoPlayerButton::clicked, player, &CVideoPlayer::onPositionClicked);
    connect(write, &CVideoPlayerButton::clicked, player, &CVideoPlayer::onWriteClicked);
    connect(settings, &CVideoPlayerButton::clicked, player, &CVideoPlayer::onDimentionsClicked);
    for (CVideoPlayerButton *each : { play, mode, mute, position, write, settings })
        connect(each, &CVideoPlayerButton::mouseContains, this, &CVideoPlayerControlPanel::mouseContains);
    connect(player, &QQuickItem::widthChanged, this, &CVideoPlayerControlPanel::onParentGeometryChanged);
    connect(player, &QQuickItem::heightChanged, this, &CVideoPlayerControlPanel::onParentGeometryChanged);
    connect(player, &CVideoPlayer::modeChanged, this, &CVideoPlayerControlPanel::updateElements);
    setHeight(75);
    onParentGeometryChanged();
}

CVideoPlayerControlPanel::~CVideoPlayerControlPanel()
{
    disconnect(player, &QQuickItem::widthChanged, this, &CVideoPlayerControlPanel::onParentGeometryChanged);
}

CVideoPlayerButton *CVideoPlayerControlPanel::button(const QString &icon)
{
    auto *made = new CVideoPlayerButton(this);
    made->setIcon(icon);
    return made;
}

void CVideoPlayerControlPanel::setFlag(Flag flag, bool value, void (CVideoPlayerControlPanel::*signal)())
{
    if (flags[flag] == value)
        return;
    flags[flag] = value;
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
}

void CVideoPlayerControlPanel::setCurrentDay(const QDate &value)
{
    day = value;
}

void CVideoPlayerControlPanel::updateTimeline()
{
    shownTimeline = player->timeline();
}

void CVideoPlayerControlPanel::onParentGeometryChanged()
{
    setWidth(player->width());
    setPosition(QPointF(0, player->height() - height()));
    updateElements();
}

// The buttons along the bottom edge: play, mode and write from the left;
// position, settings and sound from the right.
void CVideoPlayerControlPanel::updateElements()
{
    const qreal w = width();
    const qreal h = height();
    int left = 2;
    for (CVideoPlayerButton *each : { play, mode, write }) {
        const bool shown = each == play ? flags[Play] : each == mode ? flags[Mode] : flags[Write];
        each->setVisible(shown);
        if (!shown)
            continue;
        each->setPosition(QPointF(left, h - (each->height() + 2)));
        left = each == play ? int(each->width() + 2) : int(left + each->width());
    }
    int right = 2;
    for (CVideoPlayerButton *each : { position, settings, mute }) {
        const bool shown = each == position ? flags[Position] : each == settings ? flags[Settings] : flags[Mute];
        each->setVisible(shown);
        if (!shown)
            continue;
        each->setPosition(QPointF(w - each->width() - right, h - (each->height() + 2)));
        right = int(right + each->width());
    }
    m_preview->setY(20 - m_preview->height());
}
