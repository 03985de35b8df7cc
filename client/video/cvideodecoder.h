#pragma once

#include <QByteArray>
#include <QObject>
#include <QTime>
#include <QVariantMap>

#include "cvideocodec.h"

class QTimer;
struct SBuffer;

// Turns the replies of one stream session into pictures and sound blocks:
// live packets at once, archive chunks through a buffer and a playback clock
// of its own that releases one picture per tick. Lives in the worker thread
// of its stream; its results are signals the worker connects directly.
class CVideoDecoder : public QObject
{
    Q_OBJECT
public:
    // `owner` is the worker session the results are meant for; it does not
    // become the decoder's parent.
    explicit CVideoDecoder(QObject *owner = nullptr);
    ~CVideoDecoder() override;

    QObject *owner() const { return m_owner; }

    // Drops the archive buffer and the packet decoder, later, in this thread.
    void clear();
    // Ends the decoder: clock, packet decoder and buffer go now, the object later.
    void deleteThis();

    // What a test or a benchmark may look at.
    const SBuffer *buffer() const { return m_buffer; }
    int skipMode() const { return m_skipMode; }
    QTimer *clock() const { return m_clock; }
    const CVideoCodec *packetDecoder() const { return m_codec; }

signals:
    // A picture (new[] buffer; ownership goes with the signal), its size, its
    // moment and the channel's recording state.
    void videoDecoded(unsigned char *frame, int width, int height, const QTime &moment,
                      bool writeFact, int writeReason, bool writeState, int writeMode);
    void soundDecoded(const QVariantMap &params, const QByteArray &data);
    void updateDimentions(const QList<int> &dimentions);
    void complite();

    void needSetMode(int mode);

public slots:
    void onStart();
    void onDataReceived(const QByteArray &body);
    void onTimeout();

private slots:
    void onNeedSetMode(int mode);

private:
    void onRealtime(const QVariantMap &body);
    void onArchive(const QVariantMap &body);
    void sendDimentions(const QVariantMap &body);
    bool videoOutput(const QByteArray &packet, int type, const QTime &moment, bool writeFact,
                     int writeReason, bool writeState, int writeMode);
    bool framesOutput(const QVector<CVideoCodec::Frame *> &frames, const QTime &moment, bool writeFact,
        int writeReason, bool writeState, int writeMode);
    void drainPictures();
    void soundOutput(int type, const QByteArray &block);
    void replaceCodec();
    void dropArchive();

    QObject *m_owner = nullptr;
    QTimer *m_clock = nullptr;
    CVideoCodec *m_codec = nullptr;
    SBuffer *m_buffer = nullptr;
    int m_skipMode = 0;
    int m_lastDimention = 0;
    QTime m_lastMoment; // of the last archive picture shown
};
