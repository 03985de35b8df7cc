#pragma once
#include <QObject>

// The scan view painted into pictures.
class TestScanView : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void placeholders();
    void scanShowsItsTopPart();
    void shortSourcesAreIgnored();
    void setImageAndClear();
};
