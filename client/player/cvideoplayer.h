/*
 * Declares the Qt Quick item at the centre of the player, which faces three sides: QML and the
 * application through properties and invokables, the shared stream through the
 * CVideoStreamReceiver overrides, and the query sessions through the CVideoDataReceiver overrides.
 * Settings go into plain members through the setters, and the notify signals carry changes to
 * listeners such as the control panel. User actions return from the panel and the caption as calls
 * to the protected slots and to close(). An archive seek arrives as setFrom() with a time of day
 * followed by resume(), in that order.
 */
#pragma once
#include "cvideodatareceiver.h"
#include "cvideoplayercontrolpanel.h"
#include "cvideopointer.h"
#include "cvideostreamreceiver.h"
#include "video.h"

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QVariantList>

#include <memory>

// Names alone are enough here because the class holds these types by pointer; the sources that use
// them include the full headers.
class CAudioPlayer;
class CAudioSink;
class CVideoCodec;
class CVideoCollector;
class CVideoPlayerBackground;
class CVideoPlayerCaption;
class CVideoPlayerRecordIndicator;
class CVideoView;
class QPropertyAnimation;
class QQuickRectangle;

// The video player: one channel of a video server, live or from its archive.
// It builds a stream key from its properties and asks the hub's video
// collector to attach it to the shared stream of that key, shows the frames
// the stream hands it, plays the stream's sound through its own audio player
// and asks the collector's query sessions for archive day timelines and
// preview pictures. `nPlay`, `nPause` and `nStop` drive the stream; `play`,
// `pause` and `stop` only set the state, and a player left playing without a
// stream gets one from its watchdog, which runs on the hub's one-second tick:
// it covers a picture stalled for 1.5 s with "NO VIDEO", restarts a silent
// stream at most every 10 s and fades the control panel 3 s after the
// pointer left. GUI thread only.
class CVideoPlayer : public QQuickItem, public CVideoStreamReceiver, public CVideoDataReceiver
{
    Q_OBJECT
    Q_PROPERTY(States state READ state WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(Positions position READ position WRITE setPosition NOTIFY positionChanged)
    Q_PROPERTY(bool mute READ mute WRITE setMute NOTIFY muteChanged)
    Q_PROPERTY(int volume READ volume WRITE setVolume NOTIFY volumeChanged)
    Q_PROPERTY(int frameRate READ frameRate WRITE setFrameRate NOTIFY frameRateChanged)
    Q_PROPERTY(QString quality READ quality WRITE setQuality NOTIFY qualityChanged)
    Q_PROPERTY(bool nosignal READ noSignal WRITE setNoSignal NOTIFY noSignalChanged)
    Q_PROPERTY(int server READ server WRITE setServer NOTIFY serverChanged)
    Q_PROPERTY(int channel READ channel WRITE setChannel NOTIFY channelChanged)
    Q_PROPERTY(int dimention READ dimention WRITE setDimention NOTIFY dimentionChanged)
    Q_PROPERTY(int mode READ mode WRITE setMode NOTIFY modeChanged)
    Q_PROPERTY(int speed READ speed WRITE setSpeed NOTIFY speedChanged)
    Q_PROPERTY(QDateTime from READ from WRITE setFrom NOTIFY fromChanged)
    Q_PROPERTY(QDateTime to READ to WRITE setTo NOTIFY toChanged)
    Q_PROPERTY(QDate day READ day WRITE setDay NOTIFY dayChanged)
    Q_PROPERTY(bool isSelected READ isSelected WRITE setSelected NOTIFY selectedChanged)
    Q_PROPERTY(bool isClosable READ isClosable WRITE setClosable NOTIFY closableChanged)
    Q_PROPERTY(bool isControlPanelEnable READ isControlPanelEnable WRITE setControlPanelEnable NOTIFY
            controlPanelEnableChanged)
    Q_PROPERTY(QString caption READ caption WRITE setCaption NOTIFY captionChanged)
    Q_PROPERTY(CVideoPlayerControlPanel *controlPanel READ controlPanel NOTIFY controlPanelChanged)
public:
    enum States { Stoping = 0, Plaing = 1, Pausing = 2 };
    // Registers the enum with the meta-object system, so QML and QVariant can use the state by
    // name.
    Q_ENUM(States)
    enum Positions { InFrame = 0, FullScreen = 1 };
    Q_ENUM(Positions)

    explicit CVideoPlayer(QQuickItem *parent = nullptr);
    // A player whose sound goes to the given output (tests).
    CVideoPlayer(QQuickItem *parent, CAudioSink *sink);
    // Declared here and defined in the source, because destroying the unique_ptr to CVideoCodec
    // needs the complete type and this header has only its forward declaration. An inline or
    // defaulted destructor here would not compile in files that lack the codec's header.
    ~CVideoPlayer() override;

    // The clock the watchdog and the archive day read; tests put their own in (null: the system's).
    static void setClock(QDateTime (*clock)());

    States state() const { return m_state; }
    void setState(States value);
    Positions position() const { return m_position; }
    void setPosition(Positions value);
    // Unlike frame rate or quality, mute and volume have no field in this class, so their
    // accessors are not inline.
    bool mute() const;
    void setMute(bool value);
    int volume() const;
    void setVolume(int value);
    int frameRate() const { return m_frameRate; }
    void setFrameRate(int value);
    QString quality() const { return m_quality; }
    void setQuality(const QString &value);
    bool noSignal() const { return m_noSignal; }
    void setNoSignal(bool value);
    int server() const { return m_server; }
    void setServer(int value);
    int channel() const { return m_channel; }
    void setChannel(int value);
    int dimention() const { return m_dimention; }
    void setDimention(int value);
    int mode() const { return m_mode; }
    void setMode(int value);
    int speed() const { return m_speed; }
    void setSpeed(int value);
    QDateTime from() const { return m_from; }
    void setFrom(const QDateTime &value);
    // Takes a time of day without a date, so the day has to come from what the player already
    // holds. The control panel's moveTo() uses this overload and then calls resume().
    void setFrom(const QTime &value);
    QDateTime to() const { return m_to; }
    void setTo(const QDateTime &value);
    QDate day() const { return m_day; }
    void setDay(const QDate &value);
    bool isSelected() const { return m_selected; }
    void setSelected(bool value);
    // Closable and caption have no field here either; CVideoPlayerCaption offers the same two
    // pairs of accessors and keeps the values in its button and label.
    bool isClosable() const;
    void setClosable(bool value);
    bool isControlPanelEnable() const;
    void setControlPanelEnable(bool value);
    QString caption() const;
    void setCaption(const QString &value);
    CVideoPlayerControlPanel *controlPanel() const { return panel; }

    Q_INVOKABLE void play() { setState(Plaing); }
    Q_INVOKABLE void pause() { setState(Pausing); }
    Q_INVOKABLE void stop() { setState(Stoping); }
    Q_INVOKABLE void nPlay();
    Q_INVOKABLE void nPause();
    Q_INVOKABLE void nStop();
    Q_INVOKABLE void resume();
    Q_INVOKABLE void switchRealtimeMode() { setMode(Video::Realtime); }
    Q_INVOKABLE void switchArchiveMode() { setMode(Video::Archive); }
    Q_INVOKABLE QVariantList availableDays() const;
    Q_INVOKABLE QList<int> dimentions() const { return m_dimentions; }
    Q_INVOKABLE void selectDimention(int value);

    CAudioPlayer *audioPlayer() const { return sound; }
    // The panel limits how often this is called: after a request for 10:00:00, the next hover
    // moment that gets here is 10:00:30 or later, or 09:59:30 or earlier.
    void preparePreview(const QTime &time);
    // The caption's close button calls this from inside its clicked signal. The button is a
    // descendant of the player, so deleting the player directly in this call would destroy an
    // object whose event handler is still running.
    void close();
    void prepareTimeline();
    // Returns a copy, which the panel keeps for itself in updateTimeline(); later changes to the
    // player's timeline reach the panel with the next such call.
    Video::TimelineDay timeline() const { return m_timeline; }

    // The stream's side (CVideoStreamReceiver).
    void onVideoReceived(const unsigned char *frame, int width, int height, const QTime &moment, bool writeFact,
        int writeReason, bool writeState, int writeMode) override;
    void onVideoComplited() override;
    void onDimentionsReceived(const QList<int> &dimentions) override;
    void onAudioReceived(const QVariantMap &params, const QByteArray &data) override;
    // The query sessions' side (CVideoDataReceiver).
    void updateTimeline(bool ok, const QByteArray &data) override;
    void updatePreview(bool ok, const QByteArray &data) override;

    // What a test may look at.
    CVideoView *picture() const { return view; }
    CVideoPlayerBackground *background() const { return back; }
    CVideoPlayerCaption *captionBar() const { return bar; }
    CVideoPlayerRecordIndicator *recordIndicator() const { return indicator; }
    bool hasVideo() const { return m_hasVideo; }
    bool isPanelHidden() const { return panelHidden; }
    QTime timelineTime() const { return m_timelineTime; }
    int chosenDimention() const { return m_chosen; }

signals:
    void stateChanged();
    void positionChanged();
    void muteChanged();
    void volumeChanged();
    void frameRateChanged();
    void qualityChanged();
    void noSignalChanged();
    void serverChanged();
    void channelChanged();
    void dimentionChanged();
    void modeChanged();
    void speedChanged();
    void fromChanged();
    void toChanged();
    void dayChanged();
    void selectedChanged();
    void closableChanged();
    void controlPanelEnableChanged();
    void captionChanged();
    void controlPanelChanged();
    void mousePressed(double dx, double dy);
    void mouseMoved(double dx, double dy);
    void mouseReleased(double dx, double dy);
    // The write, calendar and dimention buttons are connected to the protected slots below, and
    // the close button ends in close(), so no button emits these signals itself.
    void writeClicked();
    void calendarClicked();
    void dimentionsClicked();
    void closeClicked();

protected:
    // Buttons on the panel and the caption accept their own left presses, so those presses stop
    // there and do not come down to the player.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

protected slots:
    void onWidthChanged();
    void onGeometryChanged();
    void onPlayClicked();
    void onModeClicked();
    void onMuteClicked();
    void onPositionClicked();
    // The speed selector reports a Video::Speed; the panel converts it to int before calling this
    // slot.
    void onSpeedChanged(int value);
    void onCalendarClicked();
    void onWriteClicked();
    void onDimentionsClicked();
    void onPreviewRequested(const QDateTime &moment);
    void onTimeout();
    void onHoverEnter();
    void onHoverLeave();

private:
    // The panel's constructor takes the addresses of protected slots such as onPlayClicked() to
    // connect its buttons; without friendship those connections would not compile.
    friend class CVideoPlayerControlPanel;

    void construct(CAudioSink *sink);
    CVideoPointer streamKey() const;
    void requestTimeline();
    void setStateSignalled(States value);
    void storeDimention(int value);
    void animatePanel(qreal to);
    CVideoCollector *collector() const;
    // Static like setClock(), so one clock serves every player in the process, and a test that
    // replaces it changes the time for all of them.
    static QDateTime now();

    States m_state = Stoping;
    Positions m_position = InFrame;
    int m_frameRate = 25;
    QString m_quality;
    // True from the start, since a new player has not received a frame yet.
    bool m_noSignal = true;
    bool m_selected = false;
    QDate m_day;
    int m_server = 0;
    int m_channel = 0;
    int m_dimention = Video::Auto;
    // Kept apart from m_dimention, which backs the property; both start at Auto, and
    // chosenDimention() exposes this one.
    int m_chosen = Video::Auto;
    int m_mode = Video::Realtime;
    int m_speed = Video::X1;
    QDateTime m_from;
    QDateTime m_to;
    Video::TimelineDay m_timeline;
    QList<QDate> m_days;
    QList<int> m_dimentions;
    // Midnight is a valid QTime, while a default-constructed one would be invalid and print as an
    // empty string.
    QTime m_timelineTime { 0, 0 };
    bool pressed = false;
    // Separate from panelHidden, because the panel stays visible for a while after the pointer has
    // left: hovered is then false and panelHidden is still false.
    bool hovered = false;
    bool panelHidden = true;
    bool m_hasVideo = false;
    // This and lastRestart start invalid, which stands for no such event yet. secsTo() and
    // msecsTo() return 0 when either side is invalid, so an unset moment looks like no time
    // passed, not like a long time.
    QDateTime lastLeave;
    QDateTime lastRestart;

    // Plain pointers, because a Qt Quick item constructed with a parent is also its QObject child
    // and is deleted with it; the caption, for example, passes the player as its parent.
    CVideoPlayerBackground *back = nullptr;
    CVideoView *view = nullptr;
    CVideoPlayerCaption *bar = nullptr;
    CVideoPlayerControlPanel *panel = nullptr;
    CVideoPlayerRecordIndicator *indicator = nullptr;
    QQuickRectangle *selection = nullptr;
    QPropertyAnimation *panelAnimation = nullptr;
    CAudioPlayer *sound = nullptr;
    std::unique_ptr<CVideoCodec> previewCodec;
    // A QPointer turns null when the hub is destroyed, so a player that outlives the hub finds
    // null instead of a dangling address.
    QPointer<QObject> hub;
};
