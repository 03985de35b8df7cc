#pragma once
#include "cgraphics.h"
#include "cobject.h"

#include <QDateTime>

#include <QImage>
#include <QVariantHash>
#include <memory>

class CGraphicItem;
class CGraphicScene;
class QQuickItem;

namespace PlanFixture {

// A scene of the given size outside any window.
std::unique_ptr<CGraphicScene> scene(int width = 400, int height = 300);
// The data of an item of a kind at a place.
QVariantHash itemData(CGraphics::ItemType type, int x, int y, int width, int height, double angle = 0,
    const QVariantHash &more = QVariantHash());
// What a painted item draws, on a transparent image of its size.
QImage painted(QQuickItem *item);
// A PNG picture of one colour as hexadecimal text, as photos travel.
QByteArray pngHex(int width, int height, const QColor &color);
// Runs the deletions scheduled with deleteLater.
void releaseScheduled();

// One record of the section "Visits".
struct Visit
{
    int id = 0;
    int actual = 1;
    int area = 0;
    QString person;
    QString post;
    QString district;
    QByteArray photo;
    QDateTime start;
};

// The visits of a server as the record list holds them, without a server:
// the fields and column headers of "Visits" and the records a test sets.
class VisitsSource : public CObject
{
    Q_OBJECT
public:
    explicit VisitsSource(QObject *parent = nullptr, int server = 1);
    // Replaces the records and announces the change as the list does.
    void setVisits(const QVector<Visit> &visits);
    // Takes the named fields out, as a server that lacks them would.
    void dropField(const QString &name);

    int server() override { return serverId; }
    int id() override { return 0; }
    QVariant value(int column) override { return CObject::value(0, column); }
    QVariant value(const QString &name) override { return CObject::value(0, name); }
    int link(int column) override { return CObject::link(0, column); }
    int link(const QString &name) override { return CObject::link(0, name); }
    QString view(int column) override { return CObject::view(0, column); }
    QString view(const QString &name) override { return CObject::view(0, name); }
    QJsonArray array(int column) override { return CObject::array(0, column); }
    QJsonArray array(const QString &name) override { return CObject::array(0, name); }
    void update() override { }

public slots:
    void serverConnected(int) override { }
    void serverDisconnected(int) override { }

private:
    QVector<Visit> held;
    QStringList dropped;
    int serverId = 1;
};

} // namespace PlanFixture
