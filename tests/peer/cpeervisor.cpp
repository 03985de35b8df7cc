/*
 * Answers the visor's two calls from the rows of a CPeerSectionStore and prepares queue events
 * before they are stored or sent. The functions work on the store handed in: a section is copied,
 * changed and written back whole with setSection(). Time and portrait placeholders are resolved in
 * one place, completed(), which serves stored rows and single events alike. The portrait cache is
 * the one state kept between calls; it has no lock, so its callers have to share one thread.
 */
#include "cpeervisor.h"

#include <QHash>

#include <QBuffer>
#include <QColor>
#include <QCryptographicHash>
#include <QDateTime>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

const QString queueSection = QStringLiteral("EventsQueue");
const QString channelsSection = QStringLiteral("SkudChannels");
const QLatin1String paintPrefix("paint:");
const int historyLimit = 10;
const int keptLimit = 200;

// The arguments travel packed in the "params" entry, as a list whose first map counts. An empty
// list gives an empty map here, so numbers read from it later are 0.
QVariantMap command(const QVariantMap &params)
{
    return CPeerSectionStore::paramsList(params.value(QStringLiteral("params")).toByteArray()).value(0);
}

CPeerSectionStore::Answer textReply(const QString &text)
{
    return CPeerSectionStore::reply("result:Std\n&result", CPeerSectionStore::table({ { text } }));
}

// A 0 anywhere in the list matches every row, so { 0, 7 } does the same as { 0 }; an empty list
// changes no row.
void setModes(CPeerSectionStore &store, const QList<int> &channels, int mode)
{
    CPeerSectionStore::Section section = store.section(channelsSection);
    for (QVariantMap &row : section.rows) {
        if (channels.contains(0) || channels.contains(row.value(QStringLiteral("id")).toInt()))
            row.insert(QStringLiteral("mode"), mode);
    }
    store.setSection(channelsSection, section);
}

QString history(const CPeerSectionStore &store, const QVariantMap &request)
{
    // An absent or non-numeric person becomes 0, which matches no row: the reply is then an empty
    // JSON array, not the rows that lack a person_id.
    const int person = request.value(QStringLiteral("person")).toInt();
    QVector<QVariantMap> passes;
    for (const QVariantMap &row : store.section(queueSection).rows) {
        if (person != 0 && row.value(QStringLiteral("person_id")).toInt() == person)
            passes.append(row);
    }
    // Sorting comes before the cut below, so of 14 passes the 10 latest remain. Passes with the
    // same time may come in any order, as std::sort is not stable.
    std::sort(passes.begin(), passes.end(), [](const QVariantMap &a, const QVariantMap &b) {
        return a.value(QStringLiteral("period")).toDateTime() > b.value(QStringLiteral("period")).toDateTime();
    });
    QJsonArray entries;
    for (int i = 0; i < passes.size() && i < historyLimit; ++i) {
        const QVariantMap &row = passes.at(i);
        entries.append(QJsonObject { { "type", row.value(QStringLiteral("type")).toInt() },
            { "direction", row.value(QStringLiteral("direction")).toInt() },
            { "period", row.value(QStringLiteral("period")).toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")) },
            { "channel", row.value(QStringLiteral("channel_name")).toString() } });
    }
    return QString::fromUtf8(QJsonDocument(entries).toJson(QJsonDocument::Compact));
}

} // namespace

bool CPeerVisor::handles(const QByteArray &function)
{
    return function == "setChannelsMode(params)" || function == "exportPersonHistory(params)";
}

// Whatever is not the history call is carried out as a mode change, so handles() has to be asked
// first.
CPeerSectionStore::Answer CPeerVisor::answer(
    CPeerSectionStore &store, const QByteArray &function, const QVariantMap &params)
{
    const QVariantMap request = command(params);
    if (function == "exportPersonHistory(params)")
        return textReply(history(store, request));
    QList<int> channels;
    for (const QVariant &channel : request.value(QStringLiteral("channels")).toList())
        channels.append(channel.toInt());
    setModes(store, channels, request.value(QStringLiteral("mode")).toInt());
    return CPeerSectionStore::reply({}, {});
}

void CPeerVisor::mirrorMode(CPeerSectionStore &store, const QByteArray &function, const QVariantMap &params,
    const CPeerSectionStore::Answer &answer)
{
    if (function != "changeDeviceMode(params)" || answer.tag != "RPL")
        return;
    const QVariantMap request = command(params);
    const int channel = request.value(QStringLiteral("channel")).toInt();
    // An absent channel reads as 0, which setModes() would take for every channel.
    if (channel > 0)
        setModes(store, { channel }, request.value(QStringLiteral("mode")).toInt());
}

// Running this twice on an event changes nothing more, since neither the time nor the hexadecimal
// text it writes looks like a placeholder.
QVariantMap CPeerVisor::completed(const QString &section, const QVariantMap &event)
{
    if (section != queueSection)
        return event;
    QVariantMap result = event;
    // "now", or "now-N": N minutes before now.
    const QString period = result.value(QStringLiteral("period")).toString();
    // For "now-15" mid(4) is "15", which gives -900 seconds. Text that is no number counts as 0
    // minutes, and any other period stays as it was.
    if (period == QLatin1String("now"))
        result.insert(QStringLiteral("period"), QDateTime::currentDateTime());
    else if (period.startsWith(QLatin1String("now-")))
        result.insert(QStringLiteral("period"), QDateTime::currentDateTime().addSecs(-60 * period.mid(4).toLongLong()));
    const QString photo = result.value(QStringLiteral("photo")).toString();
    if (photo.startsWith(paintPrefix))
        result.insert(QStringLiteral("photo"), QString::fromLatin1(paintedPhoto(photo.mid(paintPrefix.size())).toHex()));
    return result;
}

void CPeerVisor::completeStored(CPeerSectionStore &store)
{
    if (!store.hasSection(queueSection))
        return;
    CPeerSectionStore::Section section = store.section(queueSection);
    for (QVariantMap &row : section.rows)
        row = completed(queueSection, row);
    store.setSection(queueSection, section);
}

QByteArray CPeerVisor::paintedPhoto(const QString &seed)
{
    // A seed always paints the same portrait: each is painted once.
    static QHash<QString, QByteArray> painted;
    const auto known = painted.constFind(seed);
    if (known != painted.constEnd())
        return known.value();
    // Emptying the whole cache at 257 entries bounds its memory, and a portrait painted again is
    // the same. It has to follow the lookup, as clearing invalidates `known`.
    if (painted.size() > 256)
        painted.clear();
    const QByteArray made = paintPhoto(seed);
    painted.insert(seed, made);
    return made;
}

QByteArray CPeerVisor::paintPhoto(const QString &seed)
{
    const QByteArray hash = QCryptographicHash::hash(seed.toUtf8(), QCryptographicHash::Md5);
    // Scales a byte to a hue below 360: 128 gives 180 and 255 gives 358. The cast matters because
    // char may be signed, and a negative hue is not valid.
    const int hue = (quint8(hash.at(0)) * 360) / 256;
    QImage picture(300, 400, QImage::Format_RGB32);
    picture.fill(QColor::fromHsv(hue, 60, 235));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Shoulders, neck and head.
    painter.setBrush(QColor::fromHsv((hue + 180) % 360, 140, 120));
    // The ellipse reaches down to y = 500, so the lower edge of the 400 pixel picture cuts it into
    // shoulders.
    painter.drawEllipse(QRectF(30, 280, 240, 220));
    // The remainders bound the tone: saturation 80 to 139, brightness 200 to 249.
    const QColor skin = QColor::fromHsv(25, 80 + quint8(hash.at(1)) % 60, 200 + quint8(hash.at(2)) % 50);
    painter.setBrush(skin);
    painter.drawRect(QRectF(125, 230, 50, 70));
    painter.drawEllipse(QRectF(85, 90, 130, 165));
    // Hair.
    painter.setBrush(QColor::fromHsv(30, 120, 40 + quint8(hash.at(3)) % 80));
    QPainterPath hair;
    hair.moveTo(85, 160);
    hair.cubicTo(80, 60, 220, 60, 215, 160);
    hair.cubicTo(200, 110, 100, 110, 85, 160);
    painter.drawPath(hair);
    // Eyes.
    painter.setBrush(QColor(40, 40, 40));
    painter.drawEllipse(QRectF(118, 160, 14, 10));
    painter.drawEllipse(QRectF(168, 160, 14, 10));
    // The painter has to let go of the picture before it is encoded.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPG", 85);
    return bytes;
}

// The row is stored as given, so a "now" period has to go through completed() first, or history()
// finds no time in it.
void CPeerVisor::keep(CPeerSectionStore &store, const QString &section, const QVariantMap &event)
{
    if (section != queueSection || event.value(QStringLiteral("operation")).toString() != QLatin1String("insert")
        || !store.hasSection(queueSection))
        return;
    CPeerSectionStore::Section stored = store.section(queueSection);
    QVariantMap row = event;
    // The operation describes the push, not the pass, so the row does without it.
    row.remove(QStringLiteral("operation"));
    stored.rows.append(row);
    // Rows are appended at the end, so the front holds those stored first.
    while (stored.rows.size() > keptLimit)
        stored.rows.removeFirst();
    store.setSection(queueSection, stored);
}
