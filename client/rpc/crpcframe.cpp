/*
 * Builds and reads the binary messages of the remote call protocol and wraps them in zlib
 * compression. On the way out, query() lays out a call through payload(), and pack() compresses
 * the result and puts its length in front. On the way in, uncompress() takes a block without that
 * outer length and restores the payload, which parse() splits into tag, uid, header and body for
 * the accessors to interpret. The zlib streams are kept per thread, so threads packing or
 * unpacking at the same time share no state.
 */
#include "crpcframe.h"

#include "cconverter.h"
#include "crpc.h"

#include <QtEndian>

#include <limits>
#include <memory>
#include <zlib.h>

// A tag other than these three counts as a reply, an empty or unknown one included.
CRpcFrame::Kind CRpcFrame::kind() const
{
    if (tag == "EVT")
        return Event;
    if (tag == "NTF")
        return Notify;
    if (tag == "ERR")
        return Error;
    return Reply;
}

// Takes the header up to its first zero byte, whatever the frame's kind, so kind() has to be
// checked first for the result to mean a section.
QString CRpcFrame::section() const
{
    const int end = header.indexOf('\0');
    return QString::fromLatin1(end < 0 ? header : header.left(end));
}

int CRpcFrame::errorCode() const
{
    return CRpc::errorCode(header);
}

// The code comes from the header and the description from the body, so both must be filled in.
QByteArray CRpcFrame::errorText() const
{
    return CRpc::errorDescription(errorCode(), body);
}

// The order of the fields must match the offsets that parse() reads from. A short tag is filled up
// with zero bytes, which parse() cuts off again; a longer one is truncated.
QByteArray CRpcFrame::payload(
    const QByteArray &tag, const QUuid &uid, const QByteArray &header, const QByteArray &body)
{
    QByteArray result = tag.left(tagSize);
    result.append(QByteArray(tagSize - result.size(), '\0'));
    result.append(uid.toByteArray(QUuid::WithBraces));
    result.append(CConverter::array(header.size()));
    result.append(header);
    result.append(body);
    return result;
}

QByteArray CRpcFrame::query(const QUuid &uid, const QString &function, const QVariantMap &params)
{
    return payload("CMD", uid, function.toLocal8Bit(), CConverter::array(params));
}

namespace {

// One compressor and one decompressor per thread, reset for every frame:
// setting a stream up anew costs far more than a small frame's compression.
// The compressor has the parameters of Qt's qCompress at its level, so a
// frame is the same bytes as qCompress would make.
struct Deflater
{
    explicit Deflater(int level)
    {
        ready = deflateInit2(&stream, level, Z_DEFLATED, MAX_WBITS, 8, Z_DEFAULT_STRATEGY) == Z_OK;
    }
    ~Deflater()
    {
        if (ready)
            deflateEnd(&stream);
    }
    z_stream stream = {};
    // While false, the destructor leaves the stream alone and pack() falls back to qCompress.
    bool ready = false;
};

struct Inflater
{
    Inflater() { ready = inflateInit(&stream) == Z_OK; }
    ~Inflater()
    {
        if (ready)
            inflateEnd(&stream);
    }
    z_stream stream = {};
    bool ready = false;
};

} // namespace

QByteArray CRpcFrame::pack(const QByteArray &payload)
{
    return pack(payload, 9);
}

QByteArray CRpcFrame::pack(const QByteArray &payload, int level)
{
    level = qBound(1, level, 9);
    // A compressor per level used, made at its first frame.
    thread_local std::unique_ptr<Deflater> deflaters[9];
    std::unique_ptr<Deflater> &made = deflaters[level - 1];
    if (!made)
        made = std::make_unique<Deflater>(level);
    Deflater &deflater = *made;
    // An empty payload goes through qCompress too, which makes a bare zero length without a
    // stream; uncompress() accepts that form.
    if (payload.isEmpty() || !deflater.ready || deflateReset(&deflater.stream) != Z_OK) {
        const QByteArray block = qCompress(payload, level);
        return CConverter::array(block.size()) + block;
    }
    z_stream &stream = deflater.stream;
    // An output buffer of this size lets a single deflate call with Z_FINISH complete the stream.
    const uLong bound = deflateBound(&stream, uLong(payload.size()));
    // Length of the block, the payload's length, the zlib stream.
    QByteArray frame(int(8 + bound), Qt::Uninitialized);
    qToBigEndian<quint32>(quint32(payload.size()), frame.data() + 4);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(payload.constData()));
    stream.avail_in = uInt(payload.size());
    stream.next_out = reinterpret_cast<Bytef *>(frame.data() + 8);
    stream.avail_out = uInt(bound);
    if (deflate(&stream, Z_FINISH) != Z_STREAM_END) {
        const QByteArray block = qCompress(payload, level);
        return CConverter::array(block.size()) + block;
    }
    frame.resize(int(8 + stream.total_out));
    // The outer length counts the payload's length field but not itself: a stream of 20 bytes
    // gives a frame of 28 bytes that starts with 24.
    qToBigEndian<qint32>(qint32(4 + stream.total_out), frame.data());
    return frame;
}

// On failure the payload is left empty and the reason goes to `error`, which may be null. The
// declared size is checked against the limit but need not match what the stream yields.
bool CRpcFrame::uncompress(const QByteArray &block, qint64 maximumSize, QByteArray *payload, QString *error)
{
    payload->clear();
    // Keeps the sizes below within the int range that QByteArray takes.
    maximumSize = qBound<qint64>(0, maximumSize, std::numeric_limits<int>::max() - 1024);
    const auto fail = [&](const QString &reason) {
        payload->clear();
        if (error)
            *error = reason;
        return false;
    };
    if (block.size() < 4)
        return fail(QStringLiteral("a block of %1 bytes has no length").arg(block.size()));
    const qint64 declared = qFromBigEndian<quint32>(block.constData());
    if (declared > maximumSize)
        return fail(
            QStringLiteral("it declares %1 bytes, above the limit of %2").arg(declared).arg(maximumSize));
    const qint64 compressed = block.size() - 4;
    if (compressed == 0)
        return declared == 0 || fail(QStringLiteral("it declares %1 bytes and holds none").arg(declared));

    thread_local Inflater inflater;
    // The reset also returns total_out to zero, which the loop uses as its write position.
    if (!inflater.ready || inflateReset(&inflater.stream) != Z_OK)
        return fail(QStringLiteral("the decompressor cannot start"));
    z_stream &stream = inflater.stream;
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(block.constData() + 4));
    stream.avail_in = uInt(compressed);

    // The declared size is only a claim, so it does not decide the first allocation alone: 1000
    // compressed bytes declaring 10 MB start with 64 KiB, and the buffer grows as output really
    // arrives.
    qint64 capacity = qMin(qMax<qint64>(declared, 1), qMax<qint64>(64 * 1024, compressed * 8));
    capacity = qMin(capacity, qMax<qint64>(maximumSize, 1));
    payload->resize(int(capacity));
    for (;;) {
        // Worked out anew in each pass, because resizing may have moved the buffer.
        stream.next_out = reinterpret_cast<Bytef *>(payload->data() + stream.total_out);
        stream.avail_out = uInt(capacity - qint64(stream.total_out));
        int status = inflate(&stream, Z_NO_FLUSH);
        if (status == Z_STREAM_END)
            break;
        if (status != Z_OK && status != Z_BUF_ERROR)
            return fail(QStringLiteral("%1 compressed bytes do not decompress").arg(compressed));
        // Room left over without the stream's end means that the input has run out.
        if (stream.avail_out != 0)
            return fail(QStringLiteral("the stream of %1 compressed bytes is cut short").arg(compressed));
        if (capacity >= maximumSize) {
            // Full at the limit: only the stream's end may follow, not one
            // byte more.
            char extra = 0;
            stream.next_out = reinterpret_cast<Bytef *>(&extra);
            stream.avail_out = 1;
            status = inflate(&stream, Z_NO_FLUSH);
            // The end came without using the spare byte, so the payload fills the limit exactly.
            if (status == Z_STREAM_END && stream.avail_out == 1)
                break;
            if (status != Z_OK && status != Z_BUF_ERROR)
                return fail(QStringLiteral("%1 compressed bytes do not decompress").arg(compressed));
            if (stream.avail_out == 1)
                return fail(QStringLiteral("the stream of %1 compressed bytes is cut short").arg(compressed));
            return fail(QStringLiteral("%1 compressed bytes inflate past the limit of %2 (%3 declared)")
                            .arg(compressed)
                            .arg(maximumSize)
                            .arg(declared));
        }
        capacity = qMin(capacity * 2, maximumSize);
        payload->resize(int(capacity));
    }
    payload->resize(int(stream.total_out));
    return true;
}

// The frame is reset first, so a payload that is too short leaves a default frame behind.
bool CRpcFrame::parse(const QByteArray &payload, CRpcFrame *frame)
{
    *frame = CRpcFrame();
    if (payload.size() < minimumPayloadSize)
        return false;
    QByteArray tag = payload.left(tagSize);
    const int zero = tag.indexOf('\0');
    if (zero >= 0)
        tag.truncate(zero);
    frame->tag = tag;
    frame->uid = CConverter::uid(payload.mid(tagSize, uidSize));

    int offset = headerLengthOffset;
    const int rest = payload.size() - offset;
    const int length = rest >= 4 ? CConverter::integer(payload.mid(offset, 4)) : 0;
    offset += qMin(rest, 4);
    // A wrong length cannot reach outside the payload: with 10 bytes left, a length of 50 makes
    // all 10 the header and leaves the body empty, while a negative one makes all 10 the body.
    const int headerSize = qBound(0, length, payload.size() - offset);
    frame->header = payload.mid(offset, headerSize);
    frame->body = payload.mid(offset + headerSize);
    return true;
}
