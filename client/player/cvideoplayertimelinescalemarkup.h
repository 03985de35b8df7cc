#pragma once
#include <QHash>
#include <QQuickItem>

class QTextLayout;

// The ticks of every quarter hour along the top of the day scale and the
// time labels of the current label level: hours alone at level 0, full
// hours at 1, half hours from level 2, quarters at level 3.
class CVideoPlayerTimelineScaleMarkup : public QQuickItem
{
    Q_OBJECT
public:
    explicit CVideoPlayerTimelineScaleMarkup(QQuickItem *scale);
    ~CVideoPlayerTimelineScaleMarkup() override;

    int level() const { return m_level; }
    void setLevel(int value) { m_level = value; }
    void updateLayouts();

    // What a test may look at: the label texts by key (hour * 100 + minute).
    QMap<int, QString> labels() const;

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *data) override;

private:
    int m_level = 0;
    QHash<int, QTextLayout *> layouts;
};
