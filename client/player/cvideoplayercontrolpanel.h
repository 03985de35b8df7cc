/*
 * Declares the item that stands between a video player and its day timeline, with entry points for
 * both. The player side pushes the moment, the day and updates through setters and slots, while
 * the timeline calls in with preview and seek requests. Which controls are enabled is kept in one
 * array of booleans that the nine enable properties read, each at its own enum value. The moment,
 * the day and the timeline data are value members, so their getters return copies and a caller
 * can't change the panel through them.
 */
#pragma once
#include "video.h"

#include <QDate>
#include <QQuickItem>
#include <QTime>

// Forward declarations are enough because these types appear here only as pointers; a source file
// that calls into them has to include their headers. video.h is included in full since
// Video::TimelineDay is held by value.
class CVideoPlayer;
class CVideoPlayerButton;
class CVideoPlayerSpeedSelector;
class CVideoPlayerTimeline;
class CVideoPreview;
class QQuickImage;
class QQuickText;

// The strip of controls at the bottom of a video player: play and pause,
// realtime or archive, speed, calendar, recording, the day timeline with its
// hover preview, in-frame or full screen, resolution, sound, and the moment
// and day being played. It holds no playback state: each control asks the
// player, and the player's signals set the icons. Made without a player (as
// QML may do) it draws itself in realtime form and asks nothing.
class CVideoPlayerControlPanel : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(bool playEnable READ playEnable WRITE setPlayEnable NOTIFY playEnableChanged)
    Q_PROPERTY(bool modeEnable READ modeEnable WRITE setModeEnable NOTIFY modeEnableChanged)
    Q_PROPERTY(bool speedEnable READ speedEnable WRITE setSpeedEnable NOTIFY speedEnableChanged)
    Q_PROPERTY(bool calendarEnable READ calendarEnable WRITE setCalendarEnable NOTIFY calendarEnableChanged)
    Q_PROPERTY(bool writeEnable READ writeEnable WRITE setWriteEnable NOTIFY writeEnableChanged)
    Q_PROPERTY(bool positionEnable READ positionEnable WRITE setPositionEnable NOTIFY positionEnableChanged)
    Q_PROPERTY(bool settingsEnable READ settingsEnable WRITE setSettingsEnable NOTIFY settingsEnableChanged)
    Q_PROPERTY(bool muteEnable READ muteEnable WRITE setMuteEnable NOTIFY muteEnableChanged)
    Q_PROPERTY(bool timelineEnable READ timelineEnable WRITE setTimelineEnable NOTIFY timelineEnableChanged)
    Q_PROPERTY(bool writeChecked READ writeChecked WRITE setWriteChecked NOTIFY writeCheckedChanged)
public:
    explicit CVideoPlayerControlPanel(QQuickItem *parent = nullptr);
    ~CVideoPlayerControlPanel() override;

    bool playEnable() const { return flags[Play]; }
    void setPlayEnable(bool value);
    bool modeEnable() const { return flags[Mode]; }
    void setModeEnable(bool value);
    bool speedEnable() const { return flags[Speed]; }
    void setSpeedEnable(bool value);
    bool calendarEnable() const { return flags[Calendar]; }
    void setCalendarEnable(bool value);
    bool writeEnable() const { return flags[Write]; }
    void setWriteEnable(bool value);
    bool positionEnable() const { return flags[Position]; }
    void setPositionEnable(bool value);
    bool settingsEnable() const { return flags[Settings]; }
    void setSettingsEnable(bool value);
    bool muteEnable() const { return flags[Mute]; }
    void setMuteEnable(bool value);
    bool timelineEnable() const { return flags[Timeline]; }
    void setTimelineEnable(bool value);
    // Has no entry in flags: whether recording is enabled sits in flags[Write], and this checked
    // state is separate from it.
    bool writeChecked() const;
    void setWriteChecked(bool value);

    // For the player.
    void setCurrentMoment(const QTime &moment);
    void setCurrentDay(const QDate &day);
    void updateTimeline();
    void updateElements();
    CVideoPlayerButton *settingsButton() const { return settings; }
    CVideoPreview *preview() const { return m_preview; }

    // For the timeline; x is measured from the timeline's left edge.
    void showPreview(double x, const QTime &moment);
    // x arrives in the visible window's coordinates. The timeline adds its scale's offset first,
    // so a hover at 450 on a scale shifted to -300 comes in as 150.
    void movePreview(double x, const QTime &moment);
    void hidePreview();
    // Carries a time of day and no date, so the request can't by itself choose another day.
    void moveTo(const QTime &moment);

    // What a test may look at.
    QTime currentMoment() const { return moment; }
    QDate currentDay() const { return day; }
    Video::TimelineDay timeline() const { return shownTimeline; }
    CVideoPlayerButton *writeButton() const { return write; }
    CVideoPlayerButton *playButton() const { return play; }
    CVideoPlayerButton *modeButton() const { return mode; }
    CVideoPlayerButton *muteButton() const { return mute; }
    CVideoPlayerButton *positionButton() const { return fullScreen; }
    CVideoPlayerButton *calendarButton() const { return calendar; }
    CVideoPlayerSpeedSelector *speedSelector() const { return speed; }
    CVideoPlayerTimeline *timelineItem() const { return m_timeline; }
    QQuickText *momentText() const { return momentLabel; }
    QQuickText *dayText() const { return dayLabel; }

signals:
    void playEnableChanged();
    void modeEnableChanged();
    void speedEnableChanged();
    void calendarEnableChanged();
    void writeEnableChanged();
    void positionEnableChanged();
    void settingsEnableChanged();
    void muteEnableChanged();
    void timelineEnableChanged();
    void writeCheckedChanged();
    void mouseContains();

public slots:
    void onParentGeometryChanged();
    void onPlayerStateChanged();
    void onPlayerPositionChanged();
    void onPlayerModeChanged();
    void onPlayerMuteChanged();

private:
    // These values index flags and follow the order of its initializer. FlagCount has to stay
    // last, as it gives the array its size.
    enum Flag { Play, Mode, Speed, Calendar, Write, Position, Settings, Mute, Timeline, FlagCount };
    void setFlag(Flag flag, bool value, void (CVideoPlayerControlPanel::*signal)());
    CVideoPlayerButton *button(const QString &icon);
    bool isArchive() const;

    CVideoPlayer *player = nullptr;
    // Listed in Flag order: the fifth entry, Write, is the one that starts off. A new flag added
    // before FlagCount without an entry here would start as false, since missing array elements
    // are zeroed.
    bool flags[FlagCount] = { true, true, true, true, false, true, true, true, true };
    QQuickImage *shade = nullptr;
    CVideoPlayerTimeline *m_timeline = nullptr;
    CVideoPlayerButton *play = nullptr;
    CVideoPlayerButton *mode = nullptr;
    CVideoPlayerButton *mute = nullptr;
    CVideoPlayerButton *fullScreen = nullptr;
    CVideoPlayerSpeedSelector *speed = nullptr;
    CVideoPlayerButton *calendar = nullptr;
    QQuickText *momentLabel = nullptr;
    QQuickText *dayLabel = nullptr;
    CVideoPlayerButton *write = nullptr;
    CVideoPlayerButton *settings = nullptr;
    CVideoPreview *m_preview = nullptr;
    // Starts as a valid midnight, while requested below starts as a null QTime; isNull() tells the
    // two apart.
    QTime moment { 0, 0 };
    QTime requested;
    // Taken from the system clock once, when the panel is made; it doesn't follow the clock past
    // midnight.
    QDate day = QDate::currentDate();
    QString dayFormat = QStringLiteral("dd.MM.yy");
    Video::TimelineDay shownTimeline;
};
