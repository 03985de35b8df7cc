#pragma once
#include <QColor>
#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QRect>
#include <QString>

class CEventsQueueModel;
class QPainter;

// One painted row of the visor queue: a date header on the first row of a
// date, the background of the event's class, the person's round photo in a
// ring of the class's accent, name and description, and the channel, event
// and direction lines with tinted icons and the event time. Everything is
// read from the queue at each repaint.
class CEventQueueDelegate : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(CEventsQueueModel *model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(int row READ row WRITE setRow NOTIFY rowChanged)
    Q_PROPERTY(qreal contentWidth READ contentWidth WRITE setContentWidth NOTIFY contentWidthChanged)
public:
    struct EventClass
    {
        const char *text;
        QString name;
        QColor accent;
        QColor background;
    };

    explicit CEventQueueDelegate(QQuickItem *parent = nullptr);

    CEventsQueueModel *model() const { return queue.data(); }
    void setModel(CEventsQueueModel *model);
    int row() const { return rowNumber; }
    void setRow(int row);
    qreal contentWidth() const { return widthPainted; }
    void setContentWidth(qreal width);

    void paint(QPainter *painter) override;

    // The class of an access event type; "Unknow event" for codes outside 1..41.
    static EventClass eventClass(int type);
    // The centred square of the image as wide as its smaller side, round.
    static QImage roundPhoto(const QImage &image);
    // The icon filled with the colour where it is not fully transparent,
    // scaled to the rectangle's width and cut to its height.
    static QImage tintedIcon(const QString &path, const QColor &colour, const QSize &size);
    // Whether rows keep their decoded round photos by event id (on by
    // default); off, every repaint decodes the photo again.
    static void setPhotoCacheEnabled(bool enabled);

public slots:
    void onModelUpdated();
    void updateY();

signals:
    void modelChanged();
    void rowChanged();
    void contentWidthChanged();

private:
    // The tinted icon made anew (`tintedIcon` keeps what it made).
    static QImage makeTintedIcon(const QString &path, const QColor &colour, const QSize &size);
    void applyHeader(bool shown);
    bool headerWanted() const;
    // The round photo of the row, decoded once per event and photo text.
    QImage rowPhoto(CEventsQueueModel *model) const;

    QPointer<CEventsQueueModel> queue;
    int rowNumber = 0;
    qreal widthPainted = 0;
    bool header = false;
};
