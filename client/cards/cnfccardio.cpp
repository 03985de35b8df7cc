/*
 * Passes frames, the framing switch and error reports to the libnfc device it was given, and
 * builds DESFire tags on that same device.
 */
#include "cnfccardio.h"

#include "cnfcdesfiretag.h"

#include <nfc/nfc.h>

#include <QVarLengthArray>

CNfcCardIo::CNfcCardIo(nfc_device *device)
    : device(device)
{
}

int CNfcCardIo::setEasyFraming(bool enable)
{
    return nfc_device_set_property_bool(device, NP_EASY_FRAMING, enable);
}

int CNfcCardIo::transceive(const QByteArray &frame, QByteArray &answer, int capacity)
{
    QVarLengthArray<uint8_t, 265> buffer(capacity > 0 ? capacity : 1);
    // The last argument, -1, selects libnfc's default timeout.
    const int result = nfc_initiator_transceive_bytes(device, reinterpret_cast<const uint8_t *>(frame.constData()),
                                                      size_t(frame.size()), buffer.data(), size_t(capacity), -1);
    // A failure or an empty reply clears `answer`, so no bytes of an earlier exchange remain; the
    // result tells the two apart.
    answer = result > 0 ? QByteArray(reinterpret_cast<const char *>(buffer.constData()), result) : QByteArray();
    return result;
}

void CNfcCardIo::reportError(const char *what)
{
    nfc_perror(device, what);
}

std::unique_ptr<CDesfireTag> CNfcCardIo::desfireTag(const nfc_target &target)
{
    return CNfcDesfireTag::create(device, target);
}
