/*
 * Turns raw connection bytes into messages: feed appends to a buffer, then inspectBytes judges the
 * front of it, CRpcFrame::uncompress inflates the block and CRpcFrame::parse splits it. A length
 * fault ends the stream, because the start of the next frame can no longer be found; a bad block
 * costs only itself. validate shares the same length check but works on the caller's buffer and
 * does no decoding.
 */
#include "crpcframereader.h"
#include "rpclog.h"

#include <QDebug>
#include <QSettings>
#include <QtEndian>

namespace {

// Checks the block length at the front of bytes (size bytes from data) and,
// where it is already there, the payload length the block declares.
CRpcFrameReader::Result inspectBytes(
    const char *data, qint64 size, qint64 maximumSize, int *blockSize, QString *error)
{
    if (size < 4)
        return CRpcFrameReader::Incomplete;
    const qint32 length = qFromBigEndian<qint32>(data);
    if (length < 0 || length > maximumSize) {
        if (error)
            *error
                = QStringLiteral("frame length %1 is out of range (maximum %2)").arg(length).arg(maximumSize);
        return CRpcFrameReader::Invalid;
    }
    // Checked as soon as eight bytes are there, so an oversized declaration is refused before the
    // rest of the block is buffered. A block shorter than 4 bytes declares nothing and is left for
    // uncompress to judge.
    if (length >= 4 && size >= 8) {
        const quint32 declared = qFromBigEndian<quint32>(data + 4);
        if (declared > maximumSize) {
            if (error)
                *error = QStringLiteral("declared payload length %1 is out of range (maximum %2)")
                             .arg(declared)
                             .arg(maximumSize);
            return CRpcFrameReader::Invalid;
        }
    }
    // The prefix does not count towards length: with length 100 and 50 bytes present, 46 < 100
    // means waiting until 104 have arrived.
    if (size - 4 < length)
        return CRpcFrameReader::Incomplete;
    *blockSize = length;
    return CRpcFrameReader::Ready;
}

} // namespace

CRpcFrameReader::CRpcFrameReader(qint64 maximumSize)
    : limit(maximumSize > 0 ? maximumSize : defaultMaximumSize)
{ }

qint64 CRpcFrameReader::configuredMaximumSize()
{
    QSettings settings("Tessarin", "Client");
    bool ok = false;
    const qint64 value = settings.value("rpc/maximumFrameSize").toLongLong(&ok);
    return ok && value > 0 ? value : defaultMaximumSize;
}

CRpcFrameReader::Result CRpcFrameReader::validate(QByteArray &buffer, QByteArray &block, qint64 maximumSize)
{
    int blockSize = 0;
    const Result result = inspectBytes(buffer.constData(), buffer.size(), maximumSize, &blockSize, nullptr);
    if (result == Ready) {
        block = buffer.mid(4, blockSize);
        buffer.remove(0, 4 + blockSize);
    }
    return result;
}

QVector<CRpcFrame> CRpcFrameReader::feed(const QByteArray &bytes)
{
    QVector<CRpcFrame> frames;
    // Once the framing is lost, further bytes are ignored until clear is called.
    if (hasError())
        return frames;
    buffer.append(bytes);
    // Frames are consumed by moving offset; the buffer is cut once after the loop, not shifted for
    // each frame.
    int offset = 0;
    for (;;) {
        int blockSize = 0;
        QString reason;
        const Result result
            = inspectBytes(buffer.constData() + offset, buffer.size() - offset, limit, &blockSize, &reason);
        if (result == Incomplete)
            break;
        if (result == Invalid) {
            error = reason;
            qCDebug(lcRpc).noquote() << "CRpcFrameReader::feed()" << error;
            buffer.clear();
            // Frames decoded ahead of the bad length are still delivered, so the caller has to
            // check hasError as well as the result.
            return frames;
        }
        QByteArray payload;
        CRpcFrame frame;
        QString dropped;
        if (!CRpcFrame::uncompress(buffer.mid(offset + 4, blockSize), limit, &payload, &dropped))
            qCWarning(lcRpc).noquote() << QStringLiteral(
                "CRpcFrameReader: a frame of %1 bytes from %2 is dropped: %3")
                                        .arg(blockSize)
                                        .arg(peer.isEmpty() ? QStringLiteral("the peer") : peer)
                                        .arg(dropped);
        else if (CRpcFrame::parse(payload, &frame))
            frames.append(frame);
        // Reached for dropped blocks too, which keeps the next read on a frame boundary: a block
        // of 100 moves offset by 104.
        offset += 4 + blockSize;
    }
    buffer.remove(0, offset);
    return frames;
}

void CRpcFrameReader::clear()
{
    buffer.clear();
    error.clear();
}
