#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

#include <nfc/nfc-types.h>

class CCardIo;

// The encoder's road to the reader device: the library context, the device
// list, the open device in initiator mode, its last error, the selection of
// one card and the probe for cards. The backend calls libnfc
// (CNfcCardReader); tests put a fake device behind it.
class CCardReader
{
public:
    virtual ~CCardReader();

    virtual bool hasContext() const = 0;
    // Creates the library context; false when it cannot be made.
    virtual bool initContext() = 0;
    // Closes an open device and releases the context.
    virtual void releaseContext() = 0;

    // The connection strings of at most `limit` devices.
    virtual QList<QByteArray> listDevices(int limit) = 0;
    virtual bool openDevice(const QByteArray &connection) = 0;
    virtual bool isOpen() const = 0;
    virtual void closeDevice() = 0;

    // Puts the open device into initiator mode, with selections that return
    // when no card answers; the library's result.
    virtual int initiatorInit() = 0;
    // The open device's last error code (0 none, -1 input/output error) and
    // its text.
    virtual int lastError() = 0;
    virtual QString lastErrorText() = 0;

    // Selects one passive target; negative on an error, 0 when no card
    // answered, positive with `target` filled.
    virtual int selectPassiveTarget(const nfc_modulation &modulation, nfc_target &target) = 0;
    // Lists the passive targets (room for one); negative when the device
    // fails.
    virtual int probe(const nfc_modulation &modulation) = 0;

    // The card I/O of the selected target; valid while the device is open.
    virtual CCardIo &cardIo() = 0;
};
