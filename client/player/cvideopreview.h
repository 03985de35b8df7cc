#pragma once
#include <QDateTime>
#include <QQuickItem>

class CVideoPlayerTimeline;
class CVideoView;
class QQuickRectangle;
class QTextLayout;

// The card above a player's day timeline with the recorded picture of the
// moment under the pointer and that moment as text. A picture farther than
// ten seconds from the moment last asked for is shaded until its answer
// comes; the control panel shows and moves the card.
class CVideoPreview : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(CVideoPlayerTimeline *timeline READ timeline WRITE setTimeline NOTIFY timelineChanged)
public:
    explicit CVideoPreview(QQuickItem *parent = nullptr);
    ~CVideoPreview() override;

    CVideoPlayerTimeline *timeline() const { return m_timeline; }
    void setTimeline(CVideoPlayerTimeline *value);

    void setMoment(const QTime &value);
    QTime moment() const { return m_moment; }
    // The moment the player has just asked the server for.
    void requestMoment(const QDateTime &value);
    // A decoded planar YUV 4:2:0 picture and the moment the server gave it.
    void show(const unsigned char *frame, int width, int height, const QDateTime &value);

    // What a test may look at.
    CVideoView *picture() const { return view; }
    QQuickRectangle *shadeItem() const { return shade; }
    QDateTime shownMoment() const { return shown; }
    bool isShaded() const { return shaded; }
    QString text() const;

signals:
    void timelineChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *data) override;

private:
    CVideoView *view = nullptr;
    QQuickRectangle *shade = nullptr;
    QTextLayout *layout = nullptr;
    CVideoPlayerTimeline *m_timeline = nullptr;
    QTime m_moment { 0, 0 };
    QDateTime shown { QDate(2000, 1, 1), QTime(0, 0) };
    bool shaded = true;
};
