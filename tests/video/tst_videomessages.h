/*
 * Declares Qt Test slots in pairs: each _data slot fills the rows that its namesake runs over.
 */
#pragma once
#include <QObject>

class TestVideoMessages : public QObject
{
    Q_OBJECT

private slots:
    void callMapsGoldenBytes_data();
    void callMapsGoldenBytes();
    void splitFrames_data();
    void splitFrames();
    void previewPackets_data();
    void previewPackets();
    void timelineBitmap_data();
    void timelineBitmap();
    void daysReader_data();
    void daysReader();
};
