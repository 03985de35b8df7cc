#pragma once
#include "video.h"

#include <QDateTime>
#include <QMetaType>

// The key of one video stream: server, channel, resolution class, live or
// archive, and for archive the speed and the interval. Players whose keys are
// equal share one stream; the collector keeps its streams in a map ordered by
// this key. A plain value, copied into every thread that needs it.
//
// Live keys compare by server, channel, dimention and mode only; archive keys
// also by speed, from and to. Equality and ordering agree: two keys are equal
// exactly when neither is less than the other.
class CVideoPointer
{
public:
    CVideoPointer() = default;
    CVideoPointer(int server, int channel);

    static CVideoPointer createRealtime(int server, int channel, int width);
    // Speed stays x1; the caller sets it afterwards.
    static CVideoPointer createArchive(int server, int channel, const QDateTime &from, const QDateTime &to, int width);

    // A server and a channel above 0; nothing else takes part.
    bool isValid() const;

    int server() const { return m_server; }
    int channel() const { return m_channel; }
    int dimention() const { return m_dimention; }
    int mode() const { return m_mode; }
    int speed() const { return m_speed; }
    QDateTime from() const { return m_from; }
    QDateTime to() const { return m_to; }

    void setDimention(Video::Dimention dimention) { m_dimention = dimention; }
    void setDimentionFromWidth(int width);
    void setMode(Video::Mode mode) { m_mode = mode; }
    void setSpeed(Video::Speed speed) { m_speed = speed; }
    void setFrom(const QDateTime &from) { m_from = from; }
    void setTo(const QDateTime &to) { m_to = to; }

    bool operator<(const CVideoPointer &other) const;
    bool operator==(const CVideoPointer &other) const;
    bool operator!=(const CVideoPointer &other) const { return !(*this == other); }

private:
    qint32 m_server = 0;
    qint32 m_channel = 0;
    qint32 m_dimention = Video::VGA;
    qint32 m_mode = Video::Realtime;
    qint32 m_speed = Video::X1;
    QDateTime m_from;
    QDateTime m_to;
};

Q_DECLARE_METATYPE(CVideoPointer)
