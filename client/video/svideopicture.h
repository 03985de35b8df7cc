#pragma once
#include <QMetaType>

#include <atomic>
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
        : data(frame, Release())
    {
        ++alive();
    }

    // Pictures made and not yet freed, in every thread (what a benchmark reads).
    static std::atomic<int> &alive()
    {
        static std::atomic<int> count { 0 };
        return count;
    }

    unsigned char *get() const { return data.get(); }
    bool isNull() const { return !data; }

    std::shared_ptr<unsigned char> data;

private:
    struct Release
    {
        void operator()(unsigned char *frame) const
        {
            delete[] frame;
            --alive();
        }
    };
};

Q_DECLARE_METATYPE(SVideoPicture)
