#pragma once
#include "cvideopointer.h"
#include "video.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QVariantMap>

// The messages of a video session: the calls a stream, query or export
// session sends after turning its connection into a tunnel to the server's
// video module, and the readers of the pieces inside the replies (frame
// lists, the timeline bitmap, the list of days with archive).
namespace VideoMessages {

// Function names of the calls; the tunnel call is always the first.
extern const char tunnelFunction[]; // "createTunnel(section, module)"
extern const char playFunction[]; // "playVideo"
extern const char recordFunction[]; // "manageRecord"
extern const char timelineFunction[]; // "collectMap"
extern const char previewFunction[]; // "collectPreview"

// The "type" of a reply body.
extern const char realtimeType[]; // "realtime": one live media packet
extern const char archiveType[]; // "archive": one chunk of archive, or the last reply
extern const char mapType[]; // "map": the timeline of a day
extern const char previewType[]; // "preview": one frame at a moment

// What separates the packets of a frame list.
extern const char frameSeparator[]; // "|frame|"

// {"section": "VideoServerChannels", "module": "VideoServer"}
QVariantMap tunnelParams();
// "mode", "channel", "dimention" of the key; for archive keys also "from",
// "to", "speed" and "export" false.
QVariantMap playParams(const CVideoPointer &key);
// The export session's archive request: mode 1, dimention 6 (8K), speed 0,
// "export" true, from the start to 60 seconds past the end.
QVariantMap exportParams(int channel, const QDateTime &from, const QDateTime &to);
// Starts (true) or stops recording the channel by hand.
QVariantMap recordParams(bool write, int channel);
QVariantMap timelineParams(Video::Mode mode, int channel, const QDate &day);
QVariantMap previewParams(int channel, const QDateTime &moment);

// The packets of a frame list: split at every separator, empty pieces skipped.
QList<QByteArray> splitFrames(const QByteArray &frames);
// The packets of a preview's "video": each preceded by the separator, bytes
// before the first separator skipped; without any separator, one packet.
QList<QByteArray> previewPackets(const QByteArray &video);

// The day of a "map" reply's "data": a vector of bytes in the data stream
// form, byte i holding the flags of seconds 2i (low four bits) and 2i + 1
// (high four bits). Always 86400 intervals; seconds the bitmap does not cover
// stay empty and bytes past a whole day are not read.
Video::TimelineDay timeline(const QByteArray &data);
// The dates of a "map" reply's "days": a list of dates in the data stream form.
QList<QDate> days(const QByteArray &days);

} // namespace VideoMessages
