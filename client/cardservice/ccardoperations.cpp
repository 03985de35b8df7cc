/*
 * Turns a page's card request into card jobs and hands them to the hub's card reader. The request
 * methods funnel into start, which has listCardParams build the jobs from the server's settings
 * and passes them to execCard one by one. Results take a separate path: two slots receive the
 * hub's signals, and either refresh the stored readiness or pass the finished result on. The hub
 * is held by a QPointer, so start and the readiness slot can tell when it is gone.
 */
#include "ccardoperations.h"

#include "cabstractdataprovider.h"
#include "cardnumbers.h"
#include "cardserviceslog.h"

#include <iterator>

namespace {

// The key schemes in the order of their index (the job's "vendor").
struct KeyScheme
{
    const char *enableKey;
    // Completed with a name from cardTypeNames, for example "enable_tessarin_classic".
    const char *typeKeyPrefix;
    const char *sectorKey;
};

const KeyScheme keySchemes[] = {
    {"enable_tessarin", "enable_tessarin_", "cell_tessarin"},
    {"enable_hiksvision", "enable_hikvision_", "cell_hikvision"},
};

// Card type names in the order of their index in "allowTypes".
const char *const cardTypeNames[] = {"ultralight", "classic", "plus", "desfire"};

bool isTrue(const QVariantMap &settings, const QString &key)
{
    // QVariant::toBool takes the texts "0" and "false" as false, so a setting may arrive as a
    // bool, a number or text.
    return settings.contains(key) && settings.value(key).toBool();
}

// The job's mode, vendor, sector and allowed types; never its seed.
void logJob(const QVariantHash &job)
{
    qCDebug(lcCardService).noquote() << "CObjectProvider::listCardParams" << job.value(QStringLiteral("mode")).toInt()
                                     << job.value(QStringLiteral("vendor")).toString()
                                     << job.value(QStringLiteral("sector")).toString()
                                     << job.value(QStringLiteral("allowTypes")).value<QList<int>>();
}

} // namespace

CCardOperations::CCardOperations(CAbstractDataProvider *hub, QObject *parent)
    : QObject(parent),
      hub(hub)
{
    if (!hub)
        return;
    // Read once here, because the signal connected below only tells of later changes.
    readerReady = hub->isReadCardReady();
    // The hub's reader signals belong to the hub's own class.
    const QMetaObject *meta = hub->metaObject();
    // Connected by name, since the signals are looked up on the hub's actual class. The lookup
    // first keeps a hub without the signal from causing a connect warning.
    if (meta->indexOfSignal("cardReaderStateChanged()") >= 0)
        connect(hub, SIGNAL(cardReaderStateChanged()), this, SLOT(onCardReaderStateChanged()));
    if (meta->indexOfSignal("readCardCompleted(QVariantMap)") >= 0)
        connect(hub, SIGNAL(readCardCompleted(QVariantMap)), this, SLOT(onReadCardCompleted(QVariantMap)));
}

QList<QVariantHash *> CCardOperations::listCardParams(uchar mode, const QVariantMap &settings)
{
    QList<QVariantHash *> jobs;
    const QString encryption = QStringLiteral("enable_encription");
    const QString ssid = QStringLiteral("ssid");
    // Both keys must be present and the switch on. If no scheme is enabled after that, the list
    // stays empty and start hands nothing to the hub.
    if (settings.contains(encryption) && settings.contains(ssid) && settings.value(encryption).toBool()) {
        const QByteArray seed = CardNumbers::bytesFromHex(settings.value(ssid).toString());
        for (int index = 0; index < int(std::size(keySchemes)); ++index) {
            const KeyScheme &scheme = keySchemes[index];
            if (!isTrue(settings, QLatin1String(scheme.enableKey)))
                continue;
            // Holds positions in cardTypeNames: with only classic and desfire enabled it becomes
            // {1, 3}.
            QList<int> allowTypes;
            for (int type = 0; type < int(std::size(cardTypeNames)); ++type) {
                if (isTrue(settings, QLatin1String(scheme.typeKeyPrefix) + QLatin1String(cardTypeNames[type])))
                    allowTypes.append(type);
            }
            auto *job = new QVariantHash {
                {QStringLiteral("vendor"), index},
                {QStringLiteral("auth"), 1},
                {QStringLiteral("mode"), int(mode)},
                {QStringLiteral("sector"), settings.value(QLatin1String(scheme.sectorKey))},
                {QStringLiteral("seed"), seed},
                {QStringLiteral("allowTypes"), QVariant::fromValue(allowTypes)},
            };
            logJob(*job);
            jobs.append(job);
        }
    } else {
        // The plain job has no vendor, sector or seed, so logJob prints empty texts for the first
        // two.
        auto *job = new QVariantHash {
            {QStringLiteral("allowTypes"), QVariant::fromValue(QList<int> {0, 1, 2, 3})},
            {QStringLiteral("mode"), 0},
            {QStringLiteral("auth"), 0},
        };
        logJob(*job);
        jobs.append(job);
    }
    return jobs;
}

void CCardOperations::readCard()
{
    qCDebug(lcCardService).noquote() << "CObjectProvider::readCard";
    // Empty settings lead listCardParams into its plain branch: one job that allows all four card
    // types.
    start(Read, QVariantMap());
}

void CCardOperations::readEncriptedCard(const QVariantMap &params)
{
    qCDebug(lcCardService).noquote() << "CObjectProvider::readEncriptedCard";
    start(Read, params);
}

void CCardOperations::writeEncriptedCard(const QVariantMap &params)
{
    qCDebug(lcCardService).noquote() << "CObjectProvider::writeEncriptedCard";
    start(Write, params);
}

void CCardOperations::clearEncriptedCard(const QVariantMap &params)
{
    qCDebug(lcCardService).noquote() << "CObjectProvider::clearEncriptedCard";
    start(Clear, params);
}

void CCardOperations::start(uchar mode, const QVariantMap &settings)
{
    if (!hub)
        return;
    const QList<QVariantHash *> jobs = listCardParams(mode, settings);
    // The hub takes every job; a refused one it has released after its warning.
    for (QVariantHash *job : jobs) {
        // The hub may be destroyed while an earlier job or a slot of readCardBegin runs. The jobs
        // not yet handed over then still belong to this loop, which has to free them.
        if (!hub)
            delete job;
        else if (hub->execCard(job))
            emit readCardBegin();
    }
}

void CCardOperations::emitate()
{
    // A 7-byte sample number: 04 A2 2B 6A 1C 5E 80.
    const quint64 sample = Q_UINT64_C(0x04A22B6A1C5E80);
    // Base 16 drops the leading zero and gives the 13 digits 4a22b6a1c5e80; the padding to 14
    // restores it as 04A22B6A1C5E80.
    emit readCardFinish({{QStringLiteral("decimal"), QString::number(sample)},
        {QStringLiteral("code"), QByteArray::number(sample, 16).toUpper().rightJustified(14, '0')}});
}

void CCardOperations::onCardReaderStateChanged()
{
    // Stored before the signal goes out, so that a slot calling readCardReady gets the new value.
    // A hub that is gone counts as not ready.
    readerReady = hub && hub->isReadCardReady();
    emit cardReaderReadyChanged();
}

void CCardOperations::onReadCardCompleted(const QVariantMap &map)
{
    // Nothing is compared with the jobs started here, so a job that another object gave to the
    // same hub is reported too.
    emit readCardFinish(QVariantMap(map));
}
