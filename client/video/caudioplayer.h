#pragma once
#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QVariantMap>

class CAudioSink;
class QIODevice;

// G.711 expansion of one byte to a 16-bit linear sample.
qint16 alawToLinear(quint8 value);
qint16 mulawToLinear(quint8 value);

// Plays the G.711 sound of a video player's stream. It follows the state of
// its player (the object that made it: its "state" property and
// `stateChanged` signal; 0 stopped, 1 playing, 2 paused), expands every packet
// to 16-bit samples, keeps at most one second of samples the output has not
// taken yet, and at raised archive speeds plays only some of the packets.
// One made from QML has no player, stays stopped and never plays.
class CAudioPlayer : public QObject
{
    Q_OBJECT
public:
    // At most one second of samples waits for the output; older ones go first.
    static constexpr int maximumBuffer = 16000;

    explicit CAudioPlayer(QObject *parent = nullptr);
    // A player's own instance, on the given output (the default sound output when null).
    CAudioPlayer(QObject *player, CAudioSink *sink);

    int volume() const { return m_volume; }
    bool setVolume(int value);
    bool mute() const { return m_mute; }
    void setMute(bool value);
    void setSpeed(int value);
    void setMode(int value);
    void clearBuffer();

    // What a test may look at.
    int speed() const { return m_speed; }
    int mode() const { return m_mode; }
    int bufferedBytes() const { return buffer.size(); }

public slots:
    void onAudioReceived(const QVariantMap &params, const QByteArray &data);
    void onStateChanged();
    void onAudioNotify();

private:
    void feed();
    void applyLevel(double level);

    CAudioSink *output = nullptr;
    QPointer<QIODevice> device;
    QObject *player = nullptr;
    int lastState = 0;
    bool m_mute = false;
    int m_volume = 50;
    int m_mode = 0;
    int m_speed = 0;
    int skipCounter = 0;
    QByteArray buffer;
};
