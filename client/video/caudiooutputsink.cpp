/*
 * Forwards the sink interface to a QAudioOutput and passes its notify signal on as the sink's own.
 * The format has to match the samples CAudioPlayer writes: 8000 a second at 2 bytes each, which
 * makes its 16000-byte buffer limit one second.
 */
#include "caudiooutputsink.h"

#include <QAudioFormat>
#include <QAudioOutput>

CAudioOutputSink::CAudioOutputSink(QObject *parent)
    : CAudioSink(parent)
{
    QAudioFormat format;
    format.setSampleRate(8000);
    format.setChannelCount(1);
    format.setCodec(QStringLiteral("audio/pcm"));
    format.setByteOrder(QAudioFormat::LittleEndian);
    format.setSampleType(QAudioFormat::SignedInt);
    format.setSampleSize(16);
    output = new QAudioOutput(format, this);
    connect(output, &QAudioOutput::notify, this, &CAudioSink::notify);
}

QIODevice *CAudioOutputSink::start()
{
    return output->start();
}

void CAudioOutputSink::suspend()
{
    output->suspend();
}

void CAudioOutputSink::stop()
{
    output->stop();
}

int CAudioOutputSink::bytesFree() const
{
    return output->bytesFree();
}

void CAudioOutputSink::setVolume(double linear)
{
    output->setVolume(linear);
}
