#pragma once
#include <QByteArray>
#include <QList>
#include <QTime>
#include <QVariantMap>

// What a stream hands to every player attached to it, in the GUI thread. The
// video player implements it; the picture stays the stream's and is copied
// before `onVideoReceived` returns.
class CVideoStreamReceiver
{
public:
    virtual ~CVideoStreamReceiver() = default;

    virtual void onVideoReceived(const unsigned char *frame, int width, int height, const QTime &moment,
        bool writeSign, int writeReason, bool baseWriteSign, int baseMode)
        = 0;
    // The archive stream has ended.
    virtual void onVideoComplited() = 0;
    // The resolution classes the server offers for the channel.
    virtual void onDimentionsReceived(const QList<int> &dimentions) = 0;
    // One sound block with {"audiotype": payload type}; the player's audio player takes it.
    virtual void onAudioReceived(const QVariantMap &params, const QByteArray &data) = 0;
};
