#include "crpcframe.h"

#include "cconverter.h"
#include "crpc.h"

#include <QtEndian>

#include <limits>
#include <zlib.h>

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

QString CRpcFrame::section() const
{
    const int end = header.indexOf('\0');
    return QString::fromLatin1(end < 0 ? header : header.left(end));
}

int CRpcFrame::errorCode() const
{
    return CConverter::integer(header);
}

QByteArray CRpcFrame::errorText() const
{
    return CRpc::errorDescription(errorCode(), body);
}

QByteArray CRpcFrame::payload(
    const QByteArray &tag, const QUuid &uid, const QByteArray &header, const QByteArray &body)
{
    QByteArray result = tag.left(tagSize);
    result.append(QByteArray(tagSize - result.size(), '\0'));
    result.append(uid.toString(QUuid::WithBraces).toLatin1());
    result.append(CConverter::array(header.size()));
    result.append(header);
    result.append(body);
    return result;
}

QByteArray CRpcFrame::query(const QUuid &uid, const QString &function, const QVariantMap &params)
{
    return payload("CMD", uid, function.toLocal8Bit(), CConverter::array(params));
}

QByteArray CRpcFrame::pack(const QByteArray &payload)
{
    const QByteArray block = qCompress(payload, 9);
    return CConverter::array(block.size()) + block;
}

bool CRpcFrame::uncompress(const QByteArray &block, qint64 maximumSize, QByteArray *payload)
{
    payload->clear();
    maximumSize = qBound<qint64>(0, maximumSize, std::numeric_limits<int>::max() - 1024);
    if (block.size() < 4)
        return false;
    const qint64 declared = qFromBigEndian<quint32>(block.constData());
    if (declared > maximumSize)
        return false;
    const qint64 compressed = block.size() - 4;
    if (compressed == 0)
        return declared == 0; // Qt's form of an empty payload

    z_stream stream = {};
    if (inflateInit(&stream) != Z_OK)
        return false;
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(block.constData() + 4));
    stream.avail_in = uInt(compressed);

    qint64 capacity = qMin(qMax<qint64>(declared, 1), qMax<qint64>(64 * 1024, compressed * 8));
    capacity = qMin(capacity, qMax<qint64>(maximumSize, 1));
    payload->resize(int(capacity));
    bool complete = false;
    for (;;) {
        stream.next_out = reinterpret_cast<Bytef *>(payload->data() + stream.total_out);
        stream.avail_out = uInt(capacity - qint64(stream.total_out));
        const int status = inflate(&stream, Z_NO_FLUSH);
        if (status == Z_STREAM_END) {
            complete = true;
            break;
        }
        if (status != Z_OK && status != Z_BUF_ERROR)
            break;
        if (stream.avail_out != 0)
            break; // the input ended before the stream did
        if (capacity >= maximumSize)
            break; // more than the bound allows
        capacity = qMin(capacity * 2, maximumSize);
        payload->resize(int(capacity));
    }
    const qint64 produced = qint64(stream.total_out);
    inflateEnd(&stream);
    if (!complete || produced > maximumSize) {
        payload->clear();
        return false;
    }
    payload->resize(int(produced));
    return true;
}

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
    const int headerSize = qBound(0, length, payload.size() - offset);
    frame->header = payload.mid(offset, headerSize);
    frame->body = payload.mid(offset + headerSize);
    return true;
}
