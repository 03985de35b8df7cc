#pragma once
#include <QQuickItem>

class QQuickImage;

// The small mark in a live player's top left corner that tells whether the
// channel is being recorded now and why.
class CVideoPlayerRecordIndicator : public QQuickItem
{
    Q_OBJECT
public:
    explicit CVideoPlayerRecordIndicator(QQuickItem *parent);

    void setSign(bool fact, int reason);

    // What a test may look at.
    QUrl source() const;

private:
    QQuickImage *image = nullptr;
    bool fact = false;
    int reason = 0;
};
