#pragma once
#include "cdesfiretag.h"

#include <nfc/nfc-types.h>

#include <memory>

struct mifare_tag;
struct nfc_device;

// A DESFire tag of libfreefare made for a target that the reader has already
// selected, bound to the open device.
class CNfcDesfireTag : public CDesfireTag
{
public:
    // Null when the library does not make a DESFire tag of the target.
    static std::unique_ptr<CDesfireTag> create(nfc_device *device, const nfc_target &target);
    ~CNfcDesfireTag() override;

    int connect() override;
    int disconnect() override;
    int selectApplication(uint32_t aid) override;
    bool applicationNotFound() const override;
    int getKeyVersion(uint8_t keyNumber, uint8_t &version) override;
    int authenticate(uint8_t keyNumber, const DesfireKey &key) override;
    int authenticateIso(uint8_t keyNumber, const DesfireKey &key) override;
    int authenticateAes(uint8_t keyNumber, const DesfireKey &key) override;
    int changeKey(uint8_t keyNumber, const DesfireKey &newKey, const DesfireKey *oldKey) override;
    int createApplicationAes(uint32_t aid, uint8_t keySettings, uint8_t keyCount) override;

private:
    explicit CNfcDesfireTag(mifare_tag *tag);

    mifare_tag *tag;
    bool connected = false;
};
