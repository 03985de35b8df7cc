/*
 * Declares the card reader on top of libnfc handles that nest: the device is opened from the
 * context, and the card I/O borrows the device. They are therefore released from the inside out.
 */
#pragma once
#include "ccardreader.h"

#include <memory>

struct nfc_context;
struct nfc_device;
class CNfcCardIo;

// The reader device through libnfc.
class CNfcCardReader : public CCardReader
{
public:
    CNfcCardReader();
    ~CNfcCardReader() override;

    bool hasContext() const override;
    bool initContext() override;
    void releaseContext() override;

    QList<QByteArray> listDevices(int limit) override;
    bool openDevice(const QByteArray &connection) override;
    bool isOpen() const override;
    void closeDevice() override;

    int initiatorInit() override;
    int lastError() override;
    QString lastErrorText() override;

    int selectPassiveTarget(const nfc_modulation &modulation, nfc_target &target) override;
    int probe(const nfc_modulation &modulation) override;

    CCardIo &cardIo() override;

private:
    nfc_context *context = nullptr;
    nfc_device *device = nullptr;
    // Exists only while `device` is open, so cardIo() may be called only then.
    std::unique_ptr<CNfcCardIo> io;
};
