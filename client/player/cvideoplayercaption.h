#pragma once
#include <QFont>
#include <QQuickItem>

class CVideoPlayer;
class CVideoPlayerButton;
class QQuickRectangle;
class QQuickText;

// The caption bar in the top right corner of a player: its text on a dark
// rounded field, and a close button that closes the player when the
// player is closable. It keeps 6 px to the player's top and right edges.
class CVideoPlayerCaption : public QQuickItem
{
    Q_OBJECT
public:
    explicit CVideoPlayerCaption(CVideoPlayer *player);

    QString text() const;
    void setText(const QString &value);
    bool isClosable() const;
    void setClosable(bool value);
    void updatePosition();

    // What a test may look at.
    CVideoPlayerButton *closeButton() const { return button; }

protected slots:
    void onClosed();

private:
    void resize(qreal advance);

    CVideoPlayer *player = nullptr;
    QFont font;
    QQuickText *label = nullptr;
    QQuickRectangle *field = nullptr;
    CVideoPlayerButton *button = nullptr;
};
