#pragma once
#include "caudiosink.h"

class QAudioOutput;

// The default sound output of the system in the audio player's format.
class CAudioOutputSink : public CAudioSink
{
    Q_OBJECT
public:
    explicit CAudioOutputSink(QObject *parent = nullptr);

    QIODevice *start() override;
    void suspend() override;
    void stop() override;
    int bytesFree() const override;
    void setVolume(double linear) override;

private:
    QAudioOutput *output = nullptr;
};
