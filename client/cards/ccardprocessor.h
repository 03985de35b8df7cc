#pragma once
#include "ccardkeysettings.h"

#include <QByteArray>
#include <QList>
#include <QVariantHash>

#include <nfc/nfc-types.h>

#include <cstdint>

class CCardIo;
struct CardInfo;

// Runs one card job on a selected card: identifies the card, applies the
// job's "allowTypes", "sector" and "seed", writes "uid", "aid" and "type",
// and runs the operation of the card's kind. Keeps the sector and seed that
// jobs set for the later jobs that do not set them.
class CCardProcessor
{
public:
    explicit CCardProcessor(const CCardKeySettings &keys = CCardKeySettings::load());
    ~CCardProcessor();

    // `info` carries the modulation of the selection; it is filled here.
    void process(CCardIo &io, const nfc_target &target, CardInfo &info, QVariantHash &job);

    // What the worker does with the job after a pass: false while the job is
    // in the retry state (it stays held); otherwise a clear gets its empty
    // "uid" and true is answered.
    static bool completePass(QVariantHash &job);

    // The job's card types; an unconvertible value gives an empty list.
    static QList<int> allowedTypes(const QVariantHash &job);

    uint8_t sector() const { return storedSector; }
    const QByteArray &seed() const { return storedSeed; }

private:
    CCardKeySettings keys;
    uint8_t storedSector = 1;
    QByteArray storedSeed;
};
