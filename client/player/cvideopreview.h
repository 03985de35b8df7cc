#pragma once
#include <QDateTime>
#include <QQuickItem>

class CVideoView;

// The card above a player's day timeline with the recorded picture of the
// moment under the pointer. This form holds the picture, the moment of the
// picture on show and whether that picture is stale for the last request;
// the control panel shows and moves it.
class CVideoPreview : public QQuickItem
{
    Q_OBJECT
public:
    explicit CVideoPreview(QQuickItem *parent = nullptr);

    void setMoment(const QTime &value);
    QTime moment() const { return m_moment; }
    // The moment the player has just asked the server for.
    void requestMoment(const QDateTime &value);
    // A decoded planar YUV 4:2:0 picture and the moment the server gave it.
    void show(const unsigned char *frame, int width, int height, const QDateTime &value);

    // What a test may look at.
    CVideoView *picture() const { return view; }
    QDateTime shownMoment() const { return shown; }
    bool isShaded() const { return shaded; }

private:
    CVideoView *view = nullptr;
    QTime m_moment { 0, 0 };
    QDateTime shown { QDate(2000, 1, 1), QTime(0, 0) };
    bool shaded = true;
};
