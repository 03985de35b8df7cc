/*
 * Expands received packets to 16-bit samples and pushes them to the sink. onStateChanged() starts,
 * suspends or stops the sink and records lastState, which makes onAudioReceived() drop packets
 * while stopped. Expanded samples join the end of buffer, and feed() moves as many as the sink
 * takes, after each accepted packet and on each notify.
 */
#include "caudioplayer.h"

#include "caudiooutputsink.h"
#include "videolog.h"

#include <QAudio>
#include <QIODevice>
#include <QtEndian>

qint16 alawToLinear(quint8 value)
{
    // A-law bytes travel with every other bit inverted, which the XOR undoes. 0xAA becomes 0xFF:
    // mantissa 15, segment 7, (240 + 264) << 6 = 32256, positive because the top bit is set.
    const int byte = value ^ 0x55;
    const int mantissa = byte & 0x0F;
    const int segment = (byte >> 4) & 0x07;
    const int magnitude = segment == 0 ? mantissa * 16 + 8 : (mantissa * 16 + 264) << (segment - 1);
    return qint16((byte & 0x80) ? magnitude : -magnitude);
}

qint16 mulawToLinear(quint8 value)
{
    // Mu-law bytes travel fully inverted, and 132 is the bias taken off again after the shift.
    // 0xFF gives 132 - 132 = 0; 0x00 gives 252 << 7 = 32256 and so -32124.
    const int byte = ~value & 0xFF;
    const int magnitude = ((byte & 0x0F) * 8 + 132) << ((byte >> 4) & 0x07);
    return qint16((byte & 0x80) ? 132 - magnitude : magnitude - 132);
}

CAudioPlayer::CAudioPlayer(QObject *parent)
    : QObject(parent)
    , output(new CAudioOutputSink(this))
{
    connect(output, &CAudioSink::notify, this, &CAudioPlayer::onAudioNotify);
}

CAudioPlayer::CAudioPlayer(QObject *owner, CAudioSink *sink)
    : QObject(owner)
    , output(sink ? sink : new CAudioOutputSink)
    , player(owner)
{
    output->setParent(this);
    connect(output, &CAudioSink::notify, this, &CAudioPlayer::onAudioNotify);
    if (player && player->metaObject()->indexOfSignal("stateChanged()") >= 0)
        connect(player, SIGNAL(stateChanged()), this, SLOT(onStateChanged()));
}

bool CAudioPlayer::setVolume(int value)
{
    value = qBound(0, value, 100);
    if (value == m_volume)
        return false;
    // A new volume also ends the mute; an unchanged one returned above and leaves it on.
    m_mute = false;
    m_volume = value;
    applyLevel(value / 100.0);
    return true;
}

void CAudioPlayer::setMute(bool value)
{
    // m_volume stays as it is, so ending the mute brings the old level back.
    m_mute = value;
    applyLevel(value ? 0.0 : m_volume / 100.0);
}

void CAudioPlayer::applyLevel(double level)
{
    output->setVolume(QAudio::convertVolume(level, QAudio::LogarithmicVolumeScale, QAudio::LinearVolumeScale));
}

void CAudioPlayer::setSpeed(int value)
{
    if (value == m_speed)
        return;
    m_speed = value;
    // Drops samples queued at the old speed and restarts the packet count.
    clearBuffer();
}

void CAudioPlayer::setMode(int value)
{
    if (value == m_mode)
        return;
    m_mode = value;
    if (value == 0)
        m_speed = 0;
}

void CAudioPlayer::clearBuffer()
{
    skipCounter = 0;
    buffer.clear();
}

void CAudioPlayer::onStateChanged()
{
    if (!player)
        return;
    const int state = player->property("state").toInt();
    if (state == lastState)
        return;
    if (state == 1) {
        // Resuming from a pause comes here too, so samples queued before it are dropped.
        buffer.clear();
        device = output->start();
    } else if (state == 2) {
        output->suspend();
    } else if (state == 0) {
        output->stop();
        device = nullptr;
        buffer.clear();
    }
    lastState = state;
}

void CAudioPlayer::onAudioReceived(const QVariantMap &params, const QByteArray &data)
{
    if (lastState == 0)
        return;
    // A missing type reads as 0 and is expanded as mu-law.
    const int type = params.value(QStringLiteral("audiotype")).toInt();
    if (type != 0 && type != 8) {
        qCDebug(lcVideo).noquote() << "Unsupported audio";
        return;
    }
    switch (m_speed) {
    case 0:
        break;
    case 1:
        // Plays every other packet: the count reaches 1 and plays, then 2, which skips and resets.
        if (++skipCounter > 1) {
            skipCounter = 0;
            return;
        }
        break;
    case 2:
        // Plays one packet in four: count 1 plays, 2 and 3 skip, 4 skips and resets.
        if (++skipCounter > 1) {
            if (skipCounter > 3)
                skipCounter = 0;
            return;
        }
        break;
    default:
        return;
    }
    QByteArray samples(data.size() * 2, Qt::Uninitialized);
    uchar *out = reinterpret_cast<uchar *>(samples.data());
    for (int i = 0; i < data.size(); ++i) {
        const quint8 byte = quint8(data.at(i));
        qToLittleEndian<qint16>(type == 8 ? alawToLinear(byte) : mulawToLinear(byte), out + 2 * i);
    }
    buffer.append(samples);
    feed();
    // Without an output that takes them the samples would pile up: keep the newest second.
    if (buffer.size() > maximumBuffer)
        buffer.remove(0, buffer.size() - maximumBuffer);
}

void CAudioPlayer::onAudioNotify()
{
    feed();
}

void CAudioPlayer::feed()
{
    if (!device)
        return;
    // The sink may take only part of the buffer; the rest waits for the next packet or notify.
    const int n = qMin(buffer.size(), output->bytesFree());
    if (n < 1)
        return;
    device->write(buffer.constData(), n);
    buffer.remove(0, n);
}
