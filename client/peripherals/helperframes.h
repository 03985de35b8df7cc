#pragma once
#include <QByteArray>
#include <QString>
#include <QVariantMap>

#include <cstdint>

// The frames the client and the helper programs exchange over their local
// socket: a request "TSK" from the client, an answer "ASW" from the program.
// All integers are big-endian.

// "TSK", the number of UTF-16 code units of `text`, then the text in UTF-8.
QByteArray fingerPrintTaskFrame(const QString &text);
// "TSK", the length of the parameter block, the command code, then the
// parameter block: `params` written with QDataStream (version 18).
QByteArray scannerTaskFrame(quint8 command, const QVariantMap &params);

struct HelperAnswer
{
    qint8 code = 0;
    QByteArray data;
};

// The longest data an answer frame may announce (a document scan is a few
// megabytes).
constexpr quint32 helperAnswerLimit = 64 * 1024 * 1024;

// Takes the first complete answer frame off the front of `buffer`. False
// while the frame is incomplete: the bytes stay for the next read. Bytes
// before the first "ASW" are dropped (they belong to no frame), and so are
// all bytes of a buffer without one but the start of a tag at its end; their
// number is added to `skipped`. The declared length is only compared with
// what has arrived, never allocated ahead. A frame announcing more than
// `helperAnswerLimit` bytes is refused: its tag is dropped, so the reading
// goes on at the next "ASW" and its body goes as bytes of no frame, and
// `oversized` is counted up. The buffer so never keeps more than one frame
// within the limit and what arrived with it.
bool takeHelperAnswer(QByteArray &buffer, HelperAnswer *answer, int *skipped = nullptr, int *oversized = nullptr);

// A data text up to its first zero byte.
QString helperText(const QByteArray &data);
