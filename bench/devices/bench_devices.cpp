// Figures of the device trees: the access control tree of two servers rebuilt
// whole, a pushed change of one channel until the rebuilt tree reports
// `updated`, and the live states of every channel loaded from one reply.
#include "benchsupport.h"
#include "clighthub.h"
#include "cobjectlist.h"
#include "cpeersectionstore.h"
#include "crpccontroller.h"
#include "crpcserver.h"
#include "cskudchannelscollection.h"
#include "cskuddevicemodel.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>

namespace {

const int serverCount = 2;

// A hub with two servers and the shared device and channel lists.
class BenchHub : public CLightHub
{
public:
    // The servers are only described and no socket is made for them here; their data is handed to
    // the lists directly in main.
    BenchHub()
    {
        for (int id = 1; id <= serverCount; ++id) {
            CRpcServer *server = rpcController()->createServer(id);
            server->setName(QStringLiteral("Server %1").arg(id));
            server->setAddress(QStringLiteral("192.0.2.%1").arg(id));
            server->setPort(7000 + id);
        }
        devices = new CObjectList(this, QStringLiteral("SkudDevices"), QVariantMap(), 0);
        channels = new CObjectList(this, QStringLiteral("SkudChannels"), QVariantMap(), 0);
    }
    // Gives everyone who asks the same two lists, so a reply or event put into one of them reaches
    // the models built on it. Other sections have no list and answer null.
    CObjectList *object(const QString &section) const override
    {
        if (section == QLatin1String("SkudDevices"))
            return devices;
        return section == QLatin1String("SkudChannels") ? channels : nullptr;
    }

    CObjectList *devices = nullptr;
    CObjectList *channels = nullptr;
};

// Takes a copy, as it sorts. Of 15 values it answers the one at index 7; of an even number, the
// upper of the middle two.
double median(QVector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

double elapsedMs(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

// Feeds the lists with ready-made replies instead of a network session, so the figures hold only
// the work of the lists, trees and collections.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    BenchSupport::installQuietLog();
    // Both counts have to be above 0: the pushed updates below take a remainder by their product.
    const int devicesPerServer = app.arguments().value(1, QStringLiteral("500")).toInt();
    const int channelsPerDevice = app.arguments().value(2, QStringLiteral("8")).toInt();
    QTextStream out(stdout);

    auto *hub = new BenchHub;
    // Made the global provider before the model is built, as the model is given no hub.
    g_DATAPROVIDER = hub;
    const QByteArray deviceMetadata = "id:Std\nname:Std\ndescriptor:Std\nflags:Std\n&id\nname\ndescriptor\nflags";
    // The columns with their types come first, then an ampersand, then the fields in the order of
    // the row values. The reference "device" takes two fields, device_id and device_name, so a
    // channel row has six values for five columns.
    const QByteArray channelMetadata
        = "id:Std\nname:Std\ndescriptor:Std\nflags:Std\ndevice:SkudDevices\n&id\nname\ndescriptor\nflags\ndevice_id\ndevice_name";
    // Both servers get the same ids, so a device or channel is told apart only by server and id
    // together.
    for (int server = 1; server <= serverCount; ++server) {
        TRows deviceRows;
        TRows channelRows;
        for (int device = 1; device <= devicesPerServer; ++device) {
            deviceRows.append({ device, QStringLiteral("Controller %1").arg(device), QStringLiteral("building %1").arg(device % 7),
                QStringLiteral("10") });
            for (int c = 0; c < channelsPerDevice; ++c) {
                // Numbers the channels of a server without gaps: with 8 per device, the first
                // channel of device 3 is 2 * 8 + 0 + 1 = 17.
                const int id = (device - 1) * channelsPerDevice + c + 1;
                channelRows.append({ id, QStringLiteral("Door %1").arg(id), QString(), QStringLiteral("01"), device,
                    QStringLiteral("Controller %1").arg(device) });
            }
        }
        CObjectList::selectReply(hub->channels, server, true, channelMetadata, CPeerSectionStore::table(channelRows));
        CObjectList::selectReply(hub->devices, server, true, deviceMetadata, CPeerSectionStore::table(deviceRows));
    }
    // Counts both servers: 2 x 500 x 8 is 8000 by default.
    const int channelCount = serverCount * devicesPerServer * channelsPerDevice;
    out << "device tree: " << serverCount << " servers x " << devicesPerServer << " devices x " << channelsPerDevice
        << " channels (" << channelCount << " channels)\n";

    // The lists are already full, so the constructor has the whole tree to build and its time is
    // that of a first build.
    QElapsedTimer timer;
    timer.start();
    CSkudDeviceModel model(nullptr);
    out << "first build with the channel collections: " << QString::number(elapsedMs(timer), 'f', 1) << " ms\n";

    // Repeated on unchanged data. The median is not moved by a single slow run, which the worst
    // value still shows.
    QVector<double> rebuilds;
    for (int i = 0; i < 15; ++i) {
        timer.restart();
        model.view();
        rebuilds.append(elapsedMs(timer));
    }
    out << "full rebuild: median " << QString::number(median(rebuilds), 'f', 1) << " ms, worst "
        << QString::number(*std::max_element(rebuilds.cbegin(), rebuilds.cend()), 'f', 1) << " ms (target <= 150 ms)\n";

    // From the pushed event to the rebuilt tree's `updated`, which the rebuild
    // emits before the event handler returns.
    QVector<double> pushes;
    // Written by the handler of `updated` and read after the event call returns. The time thus
    // ends at the signal, leaving out what the event handler does after it. If one push emits
    // several times, the last counts.
    double lastUpdated = 0;
    QObject::connect(&model, &CObjectModel::updated, [&] { lastUpdated = elapsedMs(timer); });
    for (int i = 0; i < 15; ++i) {
        // Steps of 37 spread the pushes over the devices: ids 1, 38, 75 up to 519 with the default
        // counts. The remainder keeps the id within the channels of one server.
        const int id = (i * 37) % (devicesPerServer * channelsPerDevice) + 1;
        timer.restart();
        // The name holds the run's number, so it differs from the held one and each push is a real
        // change.
        hub->channels->receivedEvent(2, QStringLiteral("SkudChannels"),
            { { QStringLiteral("operation"), QStringLiteral("update") }, { QStringLiteral("id"), id },
                { QStringLiteral("name"), QStringLiteral("Door %1 (%2)").arg(id).arg(i) } });
        pushes.append(lastUpdated);
    }
    out << "pushed channel update to the rebuilt tree: median " << QString::number(median(pushes), 'f', 1)
        << " ms, worst " << QString::number(*std::max_element(pushes.cbegin(), pushes.cend()), 'f', 1)
        << " ms (target <= 150 ms)\n";

    // Every channel's live state in one reply of one server.
    const QStringList stateFields { "id", "name", "mode", "enable", "state", "state_moment", "lock_state",
        "lock_state_moment", "door_state", "door_state_moment", "defect_state", "defect_state_moment", "crack_state",
        "crack_state_moment", "fire_state", "fire_state_moment", "sabotage_state", "sabotage_state_moment",
        "auth_direction", "auth_person", "auth_moment" };
    // Builds the same form as the metadata above, from one list of names, so columns and fields
    // cannot drift apart. None of these is a reference, so each column has one field.
    QByteArray stateMetadata;
    for (const QString &field : stateFields)
        stateMetadata += field.toUtf8() + ":Std\n";
    stateMetadata += '&' + stateFields.join('\n').toUtf8();
    const QDateTime moment = QDateTime::currentDateTime();
    // The values have to follow the order of stateFields, all 21 of them; a new field needs its
    // value at the same place here. The ids run over the channels of both servers, as if one
    // server had them all.
    TRows stateRows;
    for (int id = 1; id <= channelCount; ++id)
        stateRows.append({ id, QStringLiteral("Door %1").arg(id), 0, true, 2, moment, id % 2, moment, 0, moment,
            false, moment, false, moment, false, moment, false, moment, 1, QStringLiteral("Person %1").arg(id),
            moment });
    // The body is made before the clock starts, so writing it is not part of the load times.
    const QByteArray stateBody = CPeerSectionStore::table(stateRows);
    CSkudChannelsCollection collection(nullptr, 0);
    timer.restart();
    CSkudChannelsCollection::selectReply(&collection, 0, true, stateMetadata, stateBody);
    const double firstLoad = elapsedMs(timer);
    // The same reply again, now with the items in place: the difference from the first load is the
    // cost of making them. The printed item count shows whether the second load added any.
    timer.restart();
    CSkudChannelsCollection::selectReply(&collection, 0, true, stateMetadata, stateBody);
    const double heldLoad = elapsedMs(timer);
    // Parses the same body without a collection, to show how much of a load goes into reading the
    // rows and how much into the items.
    timer.restart();
    const int parsedRows = CConverter::parseData(stateBody).size();
    const double parse = elapsedMs(timer);
    out << channelCount << " channel states loaded: " << QString::number(firstLoad, 'f', 1)
        << " ms (new items), " << QString::number(heldLoad, 'f', 1) << " ms (items held); "
        << collection.count() << " items; of which reading the reply's " << parsedRows
        << " rows alone: " << QString::number(parse, 'f', 1) << " ms\n";
    // The peak covers the whole run, including the reply bodies and rows made here, not just the
    // trees.
    out << "peak memory: " << BenchSupport::statusKilobytes("VmHWM:") << " kB\n";
    out.flush();

    delete hub;
    return 0;
}
