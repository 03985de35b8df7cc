#pragma once
#include <QDateTime>
#include <QQuickPaintedItem>

// The switches of the player's control panel.
class CVideoPlayerControlPanel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool positionEnable MEMBER positionEnable NOTIFY changed)
    Q_PROPERTY(bool calendarEnable MEMBER calendarEnable NOTIFY changed)
    Q_PROPERTY(bool playEnable MEMBER playEnable NOTIFY changed)
public:
    using QObject::QObject;
    bool positionEnable = true;
    bool calendarEnable = true;
    bool playEnable = true;
signals:
    void changed();
};

// The video player item as the journal pages drive it, until the player
// itself is built: it keeps the server, channel, archive interval, mode and
// sound it was given, whether it plays, and draws them on a dark frame.
class CVideoPlayer : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(int server MEMBER server NOTIFY changed)
    Q_PROPERTY(int channel MEMBER channel NOTIFY changed)
    Q_PROPERTY(QDateTime from MEMBER from NOTIFY changed)
    Q_PROPERTY(QDateTime to MEMBER to NOTIFY changed)
    Q_PROPERTY(bool mute MEMBER mute NOTIFY changed)
    Q_PROPERTY(int mode READ mode NOTIFY changed) // 0 live, 1 archive
    Q_PROPERTY(bool playing READ playing NOTIFY changed)
    Q_PROPERTY(CVideoPlayerControlPanel *controlPanel READ controlPanel CONSTANT)
public:
    enum Mode { Realtime = 0, Archive = 1 };
    Q_ENUM(Mode)

    explicit CVideoPlayer(QQuickItem *parent = nullptr);

    int mode() const { return playMode; }
    bool playing() const { return isPlaying; }
    CVideoPlayerControlPanel *controlPanel() const { return panel; }

    Q_INVOKABLE void switchRealtimeMode() { setMode(Realtime); }
    Q_INVOKABLE void switchArchiveMode() { setMode(Archive); }
    Q_INVOKABLE void nPlay() { setPlaying(true); }
    Q_INVOKABLE void nStop() { setPlaying(false); }

    void paint(QPainter *painter) override;

signals:
    void changed();

private:
    void setMode(int value);
    void setPlaying(bool value);

    int server = 0;
    int channel = 0;
    QDateTime from;
    QDateTime to;
    bool mute = true;
    int playMode = Realtime;
    bool isPlaying = false;
    CVideoPlayerControlPanel *panel;
};
