#pragma once
#include <QObject>

// The registry of video streams. Until the video engine is built this
// collector keeps no stream and opens nothing.
class CVideoCollector : public QObject
{
    Q_OBJECT
public:
    explicit CVideoCollector(QObject *parent = nullptr);
    ~CVideoCollector() override;

    // Release and rebuild the render resources of the kept video views.
    void resetView();
    void resumeView();
};
