#include "helperframes.h"

#include <QDataStream>
#include <QtEndian>

namespace {

const QByteArray taskTag("TSK");
const QByteArray answerTag("ASW");
constexpr int headerSize = 8; // tag, length, code

QByteArray bigEndian32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

} // namespace

QByteArray fingerPrintTaskFrame(const QString &text)
{
    return taskTag + bigEndian32(quint32(text.size())) + text.toUtf8();
}

QByteArray scannerTaskFrame(quint8 command, const QVariantMap &params)
{
    QByteArray block;
    {
        QDataStream stream(&block, QIODevice::WriteOnly);
        stream.setVersion(QDataStream::Qt_5_12);
        stream.setByteOrder(QDataStream::BigEndian);
        stream << params; // a count, then the pairs from the greatest key down
    }
    return taskTag + bigEndian32(quint32(block.size())) + char(command) + block;
}

namespace {

// How many bytes at the end of `buffer` could be the start of a tag that the
// next read completes.
int tagStartAtEnd(const QByteArray &buffer)
{
    for (int n = answerTag.size() - 1; n > 0; --n) {
        if (buffer.endsWith(answerTag.left(n)))
            return n;
    }
    return 0;
}

} // namespace

bool takeHelperAnswer(QByteArray &buffer, HelperAnswer *answer, int *skipped, int *oversized)
{
    for (;;) {
        int start = buffer.indexOf(answerTag);
        if (start < 0) // none of these bytes belongs to a frame but a tag's start
            start = buffer.size() - tagStartAtEnd(buffer);
        if (start > 0) {
            if (skipped)
                *skipped += start;
            buffer.remove(0, start);
        }
        if (buffer.size() <= 7)
            return false;
        const quint32 length = qFromBigEndian<quint32>(buffer.constData() + 3);
        if (length > helperAnswerLimit) {
            if (oversized)
                ++*oversized;
            buffer.remove(0, answerTag.size());
            continue;
        }
        const qint64 frameSize = qint64(length) + headerSize;
        if (buffer.size() < frameSize)
            return false;
        answer->code = qint8(buffer.at(7));
        answer->data = buffer.mid(headerSize, int(length));
        buffer.remove(0, int(frameSize));
        return true;
    }
}

QString helperText(const QByteArray &data)
{
    const int zero = data.indexOf('\0');
    return QString::fromUtf8(zero < 0 ? data : data.left(zero));
}
