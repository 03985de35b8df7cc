#pragma once
#include "crpcframe.h"

#include <QByteArray>
#include <QString>
#include <QVector>

// Cuts the byte stream of one connection into frames. Bytes are fed as they
// arrive; every complete frame at the front comes back decoded, in order, and a
// partial frame waits for more bytes.
//
// A block length that is negative or above the maximum size, or a block that
// declares a larger payload than that, can never be served: the reader then
// drops what it buffered and stays in its error state until cleared, and the
// connection is to be closed. A block that does not decompress or inflates
// past the maximum size (logged as a warning), and a payload too short to be a
// message, are dropped and reading goes on.
class CRpcFrameReader
{
public:
    static constexpr qint64 defaultMaximumSize = 256 * 1024 * 1024;

    explicit CRpcFrameReader(qint64 maximumSize = defaultMaximumSize);

    // The client's setting "rpc/maximumFrameSize" (bytes), or the default when
    // it is missing or not a positive number.
    static qint64 configuredMaximumSize();

    // Takes one complete block off the front of the buffer, as the socket's
    // "validate" does. Ready: block holds the frame's block; Incomplete: nothing
    // changed; Invalid: the length in front can never be served.
    enum Result { Ready, Incomplete, Invalid };
    static Result validate(QByteArray &buffer, QByteArray &block, qint64 maximumSize = defaultMaximumSize);

    QVector<CRpcFrame> feed(const QByteArray &bytes);

    bool hasError() const { return !error.isEmpty(); }
    QString errorString() const { return error; }
    qint64 maximumSize() const { return limit; }
    int bufferedSize() const { return buffer.size(); }
    // Forgets buffered bytes and the error state, for a new connection.
    void clear();
    // Who sends the bytes, for the warning about a dropped frame.
    void setPeerName(const QString &name) { peer = name; }

private:
    QByteArray buffer;
    qint64 limit;
    QString error;
    QString peer;
};
