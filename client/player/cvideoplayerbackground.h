#pragma once
#include <QQuickItem>

class QQuickRectangle;
class QQuickText;

// What a player shows without a picture: a grey field with "NO VIDEO" in
// its middle. It fills its parent; the player lays it out again on every
// change of its geometry and raises it over a stalled picture.
class CVideoPlayerBackground : public QQuickItem
{
    Q_OBJECT
public:
    explicit CVideoPlayerBackground(QQuickItem *parent);

    void updatePosition();

    // What a test may look at.
    QQuickText *textItem() const { return text; }

private:
    QQuickRectangle *rectangle = nullptr;
    QQuickText *text = nullptr;
};
