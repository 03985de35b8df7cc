#pragma once
#include "cvideoclip.h"

#include <QByteArray>
#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSize>
#include <QUuid>
#include <QVariantMap>

#include <memory>

class QTimer;

// The video module of the test server. A connection becomes a tunnel with
// "createTunnel(section, module)" and then asks for live video, archive and
// export playback, record control, the timeline of a day and preview frames.
// Live video goes out at the channel's frame rate, archive one chunk of one
// second at a time from "from" up to "to" (a null "to": to the end of the
// recordings), paced by the asked speed or flooding, and export at its own
// rate; every picture carries its frame index as a luma barcode (live:
// 0, 1, 2, ... from the request on; archive: the second of the day times the
// frame rate plus the picture's place in its second). It answers as the
// server does: no reply to the tunnel call, to "manageRecord" or to the
// keep-alive of a tunnel, unless a test asks for one.
class CPeerVideo : public QObject
{
    Q_OBJECT
public:
    enum ArchiveRate { Paced, Flooding };

    // A recorded stretch of a channel; flags are those of the timeline (bit 0
    // archive, bits 1 to 3 events).
    struct Segment
    {
        QDateTime from;
        QDateTime to;
        int flags = 1;
    };
    // CIF, VGA, HD and Full HD.
    static QList<int> offeredClasses();
    struct Channel
    {
        SClipSpec clip; // codec and stream shape; the size follows the class sent
        QSize size; // when valid, the picture size of every class
        QList<int> dimentions = offeredClasses(); // classes offered; the best up to the asked one is sent
        bool sound = true; // A-law blocks beside the video
        QList<Segment> recordings;
        int writeMode = 0;
        int writeReason = 0;
        bool writeState = false; // recording by hand, switched by "manageRecord"
        // H.265 key pictures labelled IDR_W_RADL (as cameras send them) instead of the encoder's IDR_N_LP.
        bool radlKeys = false;
    };
    // One call a connection made of the video module.
    struct Call
    {
        int connection = 0;
        QByteArray function;
        QVariantMap params;
        qint64 elapsed = 0; // milliseconds since the module was made
    };

    explicit CPeerVideo(QObject *parent = nullptr);
    ~CPeerVideo() override;

    void setChannel(int id, const Channel &channel) { channels.insert(id, channel); }
    Channel channel(int id) const { return channels.value(id); }
    // Reads the "video" member of a scenario: {"channels": [{"id", "variant",
    // "width", "height", "sound", "writeMode", "recordings": [{"day" (days
    // from today), "from", "to" (times of day, or date-times without "day"),
    // "flags"}]}]}. A scenario without it keeps the channels as they are.
    bool loadJson(const QByteArray &json, QString *error = nullptr);
    bool load(const QString &fileName, QString *error = nullptr);

    void setArchiveRate(ArchiveRate rate) { archiveRate = rate; }
    // Milliseconds between export chunks; 0 sends them back to back.
    void setExportInterval(int milliseconds) { exportInterval = milliseconds; }
    // Answers the tunnel call, "manageRecord" and the keep-alive of a tunnel with an empty reply.
    void setAnswerSilentCalls(bool answer) { answerSilent = answer; }
    void setRefuseTunnel(bool refuse) { refuseTunnel = refuse; }
    // Live streams keep running but send nothing while silent (a stalled camera).
    void setSilent(bool value) { silent = value; }

    // Whether the module takes this call of this connection.
    bool handles(int connection, const QByteArray &function) const;
    void call(int connection, const QUuid &uid, const QByteArray &function, const QVariantMap &params);
    // Ends the connection's streams.
    void connectionClosed(int connection);

    bool isTunnel(int connection) const { return tunnels.contains(connection); }
    // The calls of one connection, or of all with -1, oldest first.
    QList<Call> calls(int connection = -1) const;
    // Streams still sending.
    int streams() const;

    // The timeline bitmap of a channel's day: 43200 bytes, two seconds a byte.
    QByteArray bitmap(int channel, const QDate &day) const;
    static QSize pictureSize(int dimention);

signals:
    // A reply to send on a connection ("RPL" or "ERR"; an error's header is its code).
    void reply(int connection, const QByteArray &tag, const QUuid &uid, const QByteArray &header,
        const QByteArray &body);
    // A live picture of a channel left for its connection (a benchmark times its way to the view).
    void liveSent(int channel, int index);

private:
    struct Stream;

    void startStream(int connection, const QUuid &uid, const QVariantMap &params);
    void stopStream(int connection);
    void liveTick(Stream *stream);
    void archiveTick(Stream *stream);
    QByteArray previewBody(const QVariantMap &params) const;
    QByteArray mapBody(const QVariantMap &params) const;
    void fail(int connection, const QUuid &uid, int code, const QByteArray &text);

    QMap<int, Channel> channels;
    QHash<int, Stream *> running; // by connection
    QList<int> tunnels;
    QList<Call> log;
    QElapsedTimer clock;
    ArchiveRate archiveRate = Paced;
    int exportInterval = 0;
    bool answerSilent = false;
    bool refuseTunnel = false;
    bool silent = false;
};
