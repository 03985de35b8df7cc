#pragma once
#include <QFont>
#include <QJsonArray>
#include <QList>
#include <QQuickItem>

class CElementDayScheduleInterval;

// One day of a detector's week: a caption and a time area over the 24 hours
// on which the operator draws the stretches in which the detector is armed.
class CElementDaySchedule : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QString settings READ settings WRITE setSettings NOTIFY settingsChanged)
public:
    explicit CElementDaySchedule(const QString &caption = QString(), QQuickItem *parent = nullptr);

    QString caption() const { return captionText; }
    QString settings() const;
    void setSettings(const QString &settings);

    Q_INVOKABLE void fromJson(const QJsonArray &array);
    Q_INVOKABLE QJsonArray toJson() const;

    QList<CElementDayScheduleInterval *> intervals() const { return items; }

signals:
    void intervalSelected(CElementDayScheduleInterval *ptr);
    void selectEvent(CElementDayScheduleInterval *ptr);
    void settingsChanged();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data) override;

private:
    CElementDayScheduleInterval *createInterval(const QTime &from, const QTime &to);
    int minuteAt(qreal x) const;

    QList<CElementDayScheduleInterval *> items;
    CElementDayScheduleInterval *drawing = nullptr;
    QString captionText;
    QFont captionFont;
    QFont hourFont;
};
