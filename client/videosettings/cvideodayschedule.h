#pragma once
#include <QFont>
#include <QJsonArray>
#include <QList>
#include <QQuickItem>
#include <QStringList>

class CVideoDayScheduleInterval;

// One day of a recording schedule: a row over the 24 hours on which the
// operator draws intervals; the row keeps them free of overlaps after every
// edit and reads and writes the day's JSON array.
class CVideoDaySchedule : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(int mode READ mode WRITE setMode NOTIFY modeChanged)
    Q_PROPERTY(int dayOfWeek READ dayOfWeek WRITE setDayOfWeek NOTIFY dayOfWeekChanged)
    Q_PROPERTY(QString caption READ caption WRITE setCaption NOTIFY captionChanged)
public:
    explicit CVideoDaySchedule(QQuickItem *parent = nullptr);

    int mode() const { return drawMode; }
    void setMode(int mode);
    int dayOfWeek() const { return day; }
    void setDayOfWeek(int day);
    QString caption() const { return captionText; }
    void setCaption(const QString &caption);

    Q_INVOKABLE void fromJson(const QString &json);
    Q_INVOKABLE QString toJson() const;
    QJsonArray records() const;
    Q_INVOKABLE void clear();

    QList<CVideoDayScheduleInterval *> intervals() const { return items; }

    // The translated name of a day, 0 = Monday .. 6 = Sunday; empty otherwise.
    static QString dayName(int day);

signals:
    void modeChanged();
    void dayOfWeekChanged();
    void captionChanged();
    void intervalSelected(CVideoDayScheduleInterval *ptr);
    void selectEvent(CVideoDayScheduleInterval *ptr);
    void needEdit(double dx, double dy, CVideoDayScheduleInterval *ptr);

protected slots:
    void onWidthChanged();
    void onNeedEdit(double dx, double dy, CVideoDayScheduleInterval *ptr);
    void onNeedDelete(CVideoDayScheduleInterval *ptr);
    void onEdited(CVideoDayScheduleInterval *ptr);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data) override;

private:
    CVideoDayScheduleInterval *createInterval(int mode, const QTime &from, const QTime &to);
    int minuteAt(qreal x) const;

    QList<CVideoDayScheduleInterval *> items;
    CVideoDayScheduleInterval *drawing = nullptr;
    QString captionText;
    QFont captionFont;
    QFont hourFont;
    int drawMode = 1;
    int day = 0;
};
