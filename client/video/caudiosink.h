#pragma once
#include <QObject>

class QIODevice;

// Where the audio player's samples go: 8000 samples a second, one channel,
// signed 16-bit little-endian, in push mode. The program's form is the
// default sound output (`CAudioOutputSink`); tests put a recording one in.
class CAudioSink : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Starts the output anew; the device to write to, or null when there is none.
    virtual QIODevice *start() = 0;
    virtual void suspend() = 0;
    virtual void stop() = 0;
    // Bytes the output takes now.
    virtual int bytesFree() const = 0;
    // The output's level, linear 0..1.
    virtual void setVolume(double linear) = 0;

signals:
    // The output wants more samples.
    void notify();
};
