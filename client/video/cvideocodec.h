#pragma once

#include <QByteArray>
#include <QVector>

struct AVCodecContext;

// Decodes the encoded H.264 or H.265 packets of one stream, one packet at a
// time, and hands every picture out in a heap buffer of its own (planar
// YUV 4:2:0, 8-bit samples, no padding between rows). One object per stream;
// used by one thread at a time.
class CVideoCodec
{
public:
    // One decoded picture. `data` holds width x height luma bytes followed by
    // the two chroma planes; it is allocated with new[] and belongs to whoever
    // takes the record from `decode` (release it with `release`).
    struct Frame
    {
        unsigned char *data = nullptr;
        int width = 0;
        int height = 0;

        // Frees the data and the record.
        static void release(Frame *frame);
    };

    CVideoCodec();
    ~CVideoCodec();
    CVideoCodec(const CVideoCodec &) = delete;
    CVideoCodec &operator=(const CVideoCodec &) = delete;

    // Builds the context for a payload type (96 H.264, 98 H.265); any other
    // type leaves the codec without one.
    void createContext(int type);
    void freeContext();

    // The largest picture taken, in pixels: the 8K resolution class
    // (8192 x 4320). A stream that declares a larger one gets no picture.
    static constexpr int maximumPixels = 8192 * 4320;

    // Feeds one packet; appends the pictures it completes to `frames` and
    // returns true when there is at least one.
    bool decode(int type, const QByteArray &packet, QVector<Frame *> &frames);
    // Ends the stream: hands out the pictures the decoder still holds back
    // (the last ones of a stream with B-frames). The codec takes no more
    // packets of this stream afterwards; the next `decode` starts a new one.
    bool drain(QVector<Frame *> &frames);

    int type() const { return m_type; }
    bool hasContext() const { return m_context != nullptr; }

    // Decoder threads of the next context (slice threading); 1, the default,
    // decodes in the calling thread only.
    void setThreadCount(int count) { m_threadCount = count; }

private:
    bool receive(QVector<Frame *> &frames);

    int m_type = -1;
    int m_threadCount = 1;
    AVCodecContext *m_context = nullptr;
    bool m_drained = false;
};
