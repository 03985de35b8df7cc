#pragma once
#include "ceventimage.h"

// An event photo drawn rounded (round on a square item) in a 2-pixel ring
// whose colour follows the event type.
class CEventRoundImage : public CEventImage
{
    Q_OBJECT
    Q_PROPERTY(QString color READ color NOTIFY colorChanged)
    Q_PROPERTY(int type READ type WRITE setType NOTIFY typeChanged)
public:
    explicit CEventRoundImage(QQuickItem *parent = nullptr);

    QString color() const { return ringColor; }
    int type() const { return eventType; }
    void setType(int type);

    void paint(QPainter *painter) override;

    static QString ringColorOf(int type);

signals:
    void colorChanged();
    void typeChanged();

private:
    QString ringColor = QStringLiteral("#A5ABBD");
    int eventType = 0;
};
