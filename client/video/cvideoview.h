#pragma once
#include <QDateTime>
#include <QPointer>
#include <QQuickItem>

#include <memory>

class CTextureNode;
class CVideoCollector;

// Paints the last frame it was given (planar YUV 4:2:0) through the scene
// graph as one rectangle whose shader turns YUV into RGB. It registers with
// the hub's video collector for its whole life, which suspends and resumes
// its painting around a move to another screen. GUI thread only.
class CVideoView : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QString uid READ uid NOTIFY uidChanged)
    Q_PROPERTY(int frameWidth READ frameWidth WRITE setFrameWidth NOTIFY frameWidthChanged)
    Q_PROPERTY(int frameHeight READ frameHeight WRITE setFrameHeight NOTIFY frameHeightChanged)
public:
    explicit CVideoView(QQuickItem *parent = nullptr);
    ~CVideoView() override;

    // Copies the frame (I420: w x h luma bytes, then U and V of
    // (w + 1) / 2 x (h + 1) / 2 each); a width or height of 0 or no
    // data leaves the previous frame.
    void viewFrame(const unsigned char *data, int width, int height);
    void clear();
    QDateTime lastFrame() const { return last; }
    void resetView();
    void resumeView();

    QString uid() const { return identity; }
    int frameWidth() const { return width_; }
    void setFrameWidth(int value);
    int frameHeight() const { return height_; }
    void setFrameHeight(int value);

    // What a test may look at.
    const unsigned char *frameData() const { return copy.get(); }
    bool isSuspended() const { return suspended; }

signals:
    void uidChanged();
    void frameWidthChanged();
    void frameHeightChanged();
    void hoverEnter();
    void hoverLeave();

protected:
    virtual void frameUpdated();
    void hoverEnterEvent(QHoverEvent *event) override;
    void hoverLeaveEvent(QHoverEvent *event) override;
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data) override;

private:
    void dropNode();

    QString identity;
    int width_ = 0;
    int height_ = 0;
    std::unique_ptr<unsigned char[]> copy;
    CTextureNode *node = nullptr;
    QDateTime last;
    bool suspended = false;
    QPointer<CVideoCollector> collector;
};
