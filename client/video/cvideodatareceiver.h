#pragma once
#include <QByteArray>

// Who gets the answers of a timeline or preview query. A false flag always
// comes with empty data; a true one with the reply body as received.
class CVideoDataReceiver
{
public:
    virtual ~CVideoDataReceiver() = default;

    virtual void updateTimeline(bool ok, const QByteArray &data) = 0;
    virtual void updatePreview(bool ok, const QByteArray &data) = 0;
};
