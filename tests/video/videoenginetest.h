#pragma once
#include "ctestpeer.h"
#include "cvideodatareceiver.h"
#include "cvideostreamreceiver.h"

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QVector>

class CLightHub;
class CRpcServer;
class CVideoCollector;

// A player as the stream and the query sessions see it: it keeps what it was
// handed, and reads the frame index of every test-clip picture it gets.
class TestPlayer : public CVideoStreamReceiver, public CVideoDataReceiver
{
public:
    struct Answer
    {
        bool timeline = true;
        bool ok = false;
        QByteArray data;
    };

    void onVideoReceived(const unsigned char *frame, int width, int height, const QTime &moment, bool writeSign,
        int writeReason, bool baseWriteSign, int baseMode) override;
    void onVideoComplited() override { ++completions; }
    void onDimentionsReceived(const QList<int> &dimentions) override { lastDimentions = dimentions; ++dimentionLists; }
    void onAudioReceived(const QVariantMap &, const QByteArray &data) override { soundBytes += data.size(); }
    void updateTimeline(bool ok, const QByteArray &data) override { answers.append({ true, ok, data }); }
    void updatePreview(bool ok, const QByteArray &data) override { answers.append({ false, ok, data }); }

    QVector<int> indices; // -1 for a picture without a readable index
    QSize size;
    int completions = 0;
    int dimentionLists = 0;
    QList<int> lastDimentions;
    qint64 soundBytes = 0;
    QList<Answer> answers;
};

// A peer whose channels play the VGA test clip and hold five minutes of
// archive from 10:00 today, a light hub with server 1 pointing at it, and the
// collector on that hub.
struct EngineFixture
{
    // False when the peer does not start.
    bool open(QObject *owner, int firstChannel, int lastChannel);
    void close();

    CTestPeer *peer = nullptr;
    CLightHub *hub = nullptr;
    CVideoCollector *collector = nullptr;
    CRpcServer *server = nullptr;
};

// The calls one connection of the peer made, without the keep-alive.
QList<QByteArray> callsOf(const CTestPeer &peer, int connection);
