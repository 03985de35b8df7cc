#pragma once
#include <QtGlobal>
#include <QVector>

// The small code tables of the video engine, shared by the engine, the
// players, the timeline and the exporter.
namespace Video {

enum Mode {
    Realtime = 0, // live stream
    Archive = 1, // recorded archive played from `from` to `to`
};

// Archive playback speed; the factor relative to real time is 2 to the power of the value.
enum Speed {
    X1_4 = -2,
    X1_2 = -1,
    X1 = 0,
    X2 = 1,
    X4 = 2,
    X8 = 3,
    X16 = 4,
};

// Resolution class of a stream.
enum Dimention {
    Auto = 0,
    CIF = 1,
    VGA = 2,
    HD = 3,
    FHD = 4,
    D4K = 5,
    D8K = 6,
};

// Kind of a queued archive query: "collectMap" or "collectPreview".
enum Query {
    Timeline = 0,
    Preview = 1,
};

// The archive state of one second of a day: flag 0 marks a second for which
// archive exists, flags 1 to 3 three kinds of recorded events; each 0 or 1.
struct TimelineInterval
{
    quint8 flags[4] = { 0, 0, 0, 0 };

    bool operator==(const TimelineInterval &other) const
    {
        return flags[0] == other.flags[0] && flags[1] == other.flags[1] && flags[2] == other.flags[2]
            && flags[3] == other.flags[3];
    }
    bool operator!=(const TimelineInterval &other) const { return !(*this == other); }
};

// A day: entry i is the second that begins i seconds after 00:00:00.
constexpr int secondsPerDay = 86400;
typedef QVector<TimelineInterval> TimelineDay;

// The frame rates a recording can have: what lies outside is a fault of the
// data, not a camera's rate.
constexpr int lowestFrameRate = 1;
constexpr int highestFrameRate = 250;

// The resolution class for the width in pixels of the item that will show a stream.
Dimention dimention(int width);

} // namespace Video

// Payload type code of a media packet: the RTP payload type numbers.
enum InDataTypes {
    G711U = 0, // G.711 mu-law sound
    G711A = 8, // G.711 A-law sound
    H264 = 96, // H.264 video access unit
    H265 = 98, // H.265 (HEVC) video access unit
};
