#pragma once
#include <QObject>

// The request and answer frames of the helper programs, without a program.
class TestHelperFrames : public QObject
{
    Q_OBJECT
private slots:
    void requestFrames_data();
    void requestFrames();
    void answers_data();
    void answers();
    void boundedBuffer_data();
    void boundedBuffer();
};
