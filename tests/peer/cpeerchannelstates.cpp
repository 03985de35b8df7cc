/*
 * Plays the door hardware for a test peer by editing rows of a section store. A command is logged,
 * its row is found by channel id, and a small map of changed fields is merged into the row and
 * passed on as the event. Check handles first, because answer treats every function other than the
 * mode change as an opening.
 */
#include "cpeerchannelstates.h"

#include <QDateTime>
#include <QDebug>

namespace {

const QString statesSection = QStringLiteral("SkudChannelsStates");
const int badParams = 0x1000007;

} // namespace

bool CPeerChannelStates::handles(const QByteArray &function)
{
    return function == "openDoorEntry(params)" || function == "openDoorExit(params)"
        || function == "changeDeviceMode(params)";
}

CPeerSectionStore::Answer CPeerChannelStates::answer(CPeerSectionStore &store, const QByteArray &function,
    const QVariantMap &params, QList<CPeerSectionStore::Event> *events)
{
    // An empty list gives an empty map, so the channel becomes 0 and normally ends as unknown.
    const QVariantMap command = CPeerSectionStore::paramsList(params.value("params").toByteArray()).value(0);
    const bool mode = function == "changeDeviceMode(params)";
    const QString argument = mode ? QStringLiteral("mode") : QStringLiteral("direction");
    const int channel = command.value("channel").toInt();
    const QString line = QString::fromLatin1(function) + " channel=" + QString::number(channel) + ' ' + argument + '='
        + command.value(argument).toString();
    log.append(line);
    qDebug().noquote() << "CPeerChannelStates:" << line;

    // A copy: edits to its rows reach the store only through setSection.
    CPeerSectionStore::Section section = store.section(statesSection);
    for (QVariantMap &row : section.rows) {
        if (row.value("id").toInt() != channel)
            continue;
        if (!row.value("enable").toBool())
            return CPeerSectionStore::error(badParams, "The channel is disabled");
        // The event carries the id and the changed fields, not the whole row.
        QVariantMap change { { "id", channel } };
        if (mode) {
            change.insert("mode", command.value("mode").toInt());
        } else {
            change.insert("lock_state", 1);
            change.insert("lock_state_moment", QDateTime::currentDateTime());
        }
        for (auto it = change.cbegin(); it != change.cend(); ++it)
            row.insert(it.key(), it.value());
        store.setSection(statesSection, section);
        if (events)
            events->append({ statesSection, change });
        return CPeerSectionStore::reply({}, {});
    }
    return CPeerSectionStore::error(badParams, "Unknown channel");
}
