#pragma once
#include "ccardio.h"

struct nfc_device;

// The card I/O of an open libnfc reader device in initiator mode.
class CNfcCardIo : public CCardIo
{
public:
    // `device` stays owned by the caller and must outlive this object.
    explicit CNfcCardIo(nfc_device *device);

    int setEasyFraming(bool enable) override;
    int transceive(const QByteArray &frame, QByteArray &answer, int capacity) override;
    void reportError(const char *what) override;
    std::unique_ptr<CDesfireTag> desfireTag(const nfc_target &target) override;

private:
    nfc_device *device;
};
