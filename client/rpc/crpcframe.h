#pragma once
#include <QByteArray>
#include <QString>
#include <QUuid>
#include <QVariantMap>

// One message of the remote-call protocol, as it stands in the uncompressed
// payload of a frame: a three-letter tag, the call uid, a header and a body.
//
// Frame on the wire: a signed 32-bit big-endian block length, then the block:
// the 4-byte uncompressed length and a zlib stream of the payload.
// Payload: tag (3 bytes), uid text with braces (38 bytes), header length
// (4 bytes, the codec's integer), header, body.
struct CRpcFrame
{
    enum Kind { Reply, Error, Event, Notify };

    static constexpr int tagSize = 3;
    static constexpr int uidSize = 38;
    static constexpr int headerLengthOffset = tagSize + uidSize; // 41
    static constexpr int minimumPayloadSize = headerLengthOffset + 2; // 43: shorter payloads are dropped

    QByteArray tag;
    QUuid uid;
    QByteArray header;
    QByteArray body;

    // "EVT", "NTF" and "ERR" (compared case-sensitively) are an event, a
    // notification and an error reply; every other tag is a successful reply.
    Kind kind() const;
    // The section of an event: the header as Latin-1 text up to a zero byte.
    QString section() const;
    // The code of an error reply, read from the header.
    int errorCode() const;
    // The text of an error reply: the table's text for the code, or the body.
    QByteArray errorText() const;

    // Payload of any message.
    static QByteArray payload(
        const QByteArray &tag, const QUuid &uid, const QByteArray &header, const QByteArray &body);
    // Payload of a call: "CMD", the uid, the function name and the parameter map.
    static QByteArray query(const QUuid &uid, const QString &function, const QVariantMap &params);
    // The frame that carries a payload: compressed at level 9, length in front.
    static QByteArray pack(const QByteArray &payload);
    // The same at another zlib level (1 fastest .. 9 smallest): any level
    // inflates the same way.
    static QByteArray pack(const QByteArray &payload, int level);

    // Decompresses a block. Fails on a block that is no compressed data, and on
    // one that declares or yields more than maximumSize bytes; the output
    // grows with what the stream really holds, not with what it declares, and
    // inflating stops at maximumSize. On failure `error` (when given) says why.
    static bool uncompress(
        const QByteArray &block, qint64 maximumSize, QByteArray *payload, QString *error = nullptr);
    // Splits a payload; false for a payload that is too short to be a message.
    static bool parse(const QByteArray &payload, CRpcFrame *frame);
};
