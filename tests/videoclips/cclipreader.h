#pragma once
#include <QByteArray>
#include <QVector>

#include <memory>

// Decodes the packets of a test clip with libavcodec (H.264 for payload type
// 96, HEVC for 98) and reads the frame index back from every picture. An
// independent check for tests of the client's own decoding and of the test
// peer's streams: packets in, indices out. libavcodec's parser cuts the bytes
// into access units first, so any packing decodes alike (one NAL unit, one
// access unit or a whole stream per call); it holds an access unit back until
// the next one begins, and flush gives the rest.
class CClipReader
{
public:
    explicit CClipReader(int payloadType);
    ~CClipReader();
    CClipReader(const CClipReader &) = delete;
    CClipReader &operator=(const CClipReader &) = delete;

    bool isOpen() const;
    // The indices of the pictures that came out, in display order; -1
    // for a picture without a readable index. Empty for a packet the decoder
    // rejects or one that completes no picture.
    QVector<int> decode(const QByteArray &packet);
    // The pictures the decoder still holds back.
    QVector<int> flush();
    // Size of the last picture.
    int width() const;
    int height() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
