#pragma once
#include <QMetaType>

#include <memory>

// A decoded picture (planar YUV 4:2:0, 8 bits, rows without padding) as it
// travels from a stream's worker thread to its handle: the buffer is owned by
// the value, so a picture still queued when its receiver goes away is freed
// with the queued signal.
struct SVideoPicture
{
    SVideoPicture() = default;
    // Takes a buffer allocated with new[].
    explicit SVideoPicture(unsigned char *frame)
        : data(frame, std::default_delete<unsigned char[]>())
    { }

    unsigned char *get() const { return data.get(); }
    bool isNull() const { return !data; }

    std::shared_ptr<unsigned char> data;
};

Q_DECLARE_METATYPE(SVideoPicture)
