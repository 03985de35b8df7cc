/*
 * Turns a selected card and a job hash into one card operation. A pass reads the card's identity,
 * folds the job's settings into the stored sector and seed, refuses types the job does not list,
 * and hands over to the Classic, Plus or DESFire routine. The job's "error" then decides in
 * completePass() whether the caller keeps it for another pass.
 */
#include "ccardprocessor.h"

#include "cardinfo.h"
#include "cardjob.h"
#include "cardslog.h"
#include "desfireoperations.h"
#include "mifareoperations.h"

CCardProcessor::CCardProcessor(const CCardKeySettings &keys)
    : keys(keys), storedSeed(keys.seed())
{
}

CCardProcessor::~CCardProcessor()
{
    wipeSecret(storedSeed);
}

QList<int> CCardProcessor::allowedTypes(const QVariantHash &job)
{
    const QVariant value = job.value(QStringLiteral("allowTypes"));
    // A value that already holds a QList<int> is taken whole. Any other list goes item by item and
    // drops what is no number, so ("1", "x", 4) gives 1 and 4.
    if (value.userType() == qMetaTypeId<QList<int>>())
        return value.value<QList<int>>();
    QList<int> types;
    if (!value.canConvert<QVariantList>())
        return types;
    const QVariantList items = value.toList();
    for (const QVariant &item : items) {
        bool converted = false;
        const int type = item.toInt(&converted);
        if (converted)
            types.append(type);
    }
    return types;
}

void CCardProcessor::process(CCardIo &io, const nfc_target &target, CardInfo &info, QVariantHash &job)
{
    nfc_get(target, info);
    const QByteArray uid(reinterpret_cast<const char *>(info.uid), int(info.uidLength));

    // The stored sector and seed change before the card's type is judged, so a refused job still
    // leaves its values to later jobs.
    const QList<int> allowed = allowedTypes(job);
    if (job.contains(QStringLiteral("sector")))
        storedSector = uint8_t(cardJobInt(job, "sector") & 0xff);
    if (job.contains(QStringLiteral("seed"))) {
        // The result has exactly 16 bytes: a longer seed is cut, a 10-byte one gets 6 zero bytes.
        // Cutting first keeps the padding length from going negative.
        QByteArray seed = job.value(QStringLiteral("seed")).toByteArray().left(16);
        seed.append(QByteArray(16 - seed.size(), '\0'));
        wipeSecret(storedSeed);
        storedSeed = seed;
    }
    job.insert(QStringLiteral("uid"), uid);
    if (cardJobInt(job, "vendor") != 255)
        job.insert(QStringLiteral("aid"), systemDesfireAid);

    const CardKind kind = cardKind(info.typeIndex);
    // The job returns without a new "type" or "error".
    if (kind == CardKind::None)
        return;
    qCDebug(lcCards).noquote() << "[cEncryptCardCreator][cDriver]:" << cardKindName(kind) << cardJobLogText(job);
    const int type = cardTypeCode(kind);
    if (type < 0)
        return;
    job.insert(QStringLiteral("type"), type);
    // An absent or empty list refuses every type.
    if (!allowed.contains(type)) {
        failCardJob(job, CardJobTypeRefused);
        return;
    }
    switch (kind) {
    case CardKind::Classic:
        mifareClassicJob(io, target, info, job, storedSector, storedSeed, keys);
        break;
    case CardKind::Plus:
        mifarePlusJob(io, target, info, job, storedSeed, keys);
        break;
    case CardKind::Desfire:
        mifareDesfireJob(io, target, info, job, storedSeed);
        break;
    default:
        break;
    }
}

bool CCardProcessor::completePass(QVariantHash &job)
{
    if (cardJobInt(job, "error") == CardJobRetry)
        return false;
    if (cardJobInt(job, "mode") == 2)
        job.insert(QStringLiteral("uid"), QByteArray());
    return true;
}
