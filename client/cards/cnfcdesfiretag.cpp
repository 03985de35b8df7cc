/*
 * Carries out the DESFire commands through libfreefare on one tag handle, owned from create() to
 * the destructor. A command that needs a key or an application identifier builds the library's own
 * object for it, uses it for a single call and frees it. When that object cannot be made the
 * answer is -1 and the card is not addressed; otherwise the library's result is passed on. A flag
 * set by connect() tells disconnect() and the destructor whether a connection has to be ended.
 */
#include "cnfcdesfiretag.h"

#include <freefare.h>

#include <openssl/crypto.h>

#include <cstdlib>
#include <cstring>

namespace {

// A library key made from one of ours, released (and its copy of the key
// bytes wiped) when it goes out of scope.
class LibraryKey
{
public:
    explicit LibraryKey(const DesfireKey &key)
    {
        // The library takes a bare pointer and reads as many bytes as the kind needs, at most 24.
        // The zeroed buffer keeps that read in bounds for a shorter key: 5 bytes given for an AES
        // key are followed by 11 zeros.
        uint8_t value[24] = {};
        std::memcpy(value, key.value.constData(), size_t(qMin(key.value.size(), int(sizeof value))));
        switch (key.kind) {
        case DesfireKey::Kind::Des:
            handle = mifare_desfire_des_key_new(value);
            break;
        case DesfireKey::Kind::TripleDes:
            handle = mifare_desfire_3des_key_new(value);
            break;
        case DesfireKey::Kind::ThreeKeyTripleDes:
            handle = mifare_desfire_3k3des_key_new(value);
            break;
        case DesfireKey::Kind::Aes:
            handle = mifare_desfire_aes_key_new_with_version(value, key.version);
            break;
        }
        // A plain memset on a buffer about to go out of scope could be optimised away.
        OPENSSL_cleanse(value, sizeof value);
    }
    ~LibraryKey()
    {
        if (handle)
            mifare_desfire_key_free(handle);
    }
    // A copy would free the same handle twice.
    LibraryKey(const LibraryKey &) = delete;
    LibraryKey &operator=(const LibraryKey &) = delete;

    MifareDESFireKey handle = nullptr;
};

// Runs a command on a newly made application identifier.
template<typename Command>
int withAid(uint32_t aid, Command command)
{
    MifareDESFireAID handle = mifare_desfire_aid_new(aid);
    if (!handle)
        return -1;
    const int result = command(handle);
    // The library allocates the identifier with malloc, so free() releases it, and only after the
    // command has used it.
    std::free(handle);
    return result;
}

} // namespace

std::unique_ptr<CDesfireTag> CNfcDesfireTag::create(nfc_device *device, const nfc_target &target)
{
    MifareTag tag = freefare_tag_new(device, target.nti.nai);
    if (!tag)
        return nullptr;
    // No CNfcDesfireTag owns the handle yet, so a card of another type has to be freed here.
    if (freefare_get_tag_type(tag) != DESFIRE) {
        freefare_free_tag(tag);
        return nullptr;
    }
    return std::unique_ptr<CDesfireTag>(new CNfcDesfireTag(tag));
}

CNfcDesfireTag::CNfcDesfireTag(mifare_tag *tag)
    : tag(tag)
{
}

CNfcDesfireTag::~CNfcDesfireTag()
{
    // Disconnecting needs the handle, so it comes before the free.
    if (connected)
        mifare_desfire_disconnect(tag);
    freefare_free_tag(tag);
}

int CNfcDesfireTag::connect()
{
    const int result = mifare_desfire_connect(tag);
    connected = result >= 0;
    return result;
}

int CNfcDesfireTag::disconnect()
{
    // Without a connection this is a success, so a repeated call does no harm.
    if (!connected)
        return 0;
    // Cleared before the call, so the destructor does not repeat a disconnect that failed.
    connected = false;
    return mifare_desfire_disconnect(tag);
}

int CNfcDesfireTag::selectApplication(uint32_t aid)
{
    // A null identifier selects the card level in the library.
    if (aid == 0)
        return mifare_desfire_select_application(tag, nullptr);
    return withAid(aid, [this](MifareDESFireAID handle) { return mifare_desfire_select_application(tag, handle); });
}

bool CNfcDesfireTag::applicationNotFound() const
{
    // Reflects the latest command on this tag, so it has to be asked before another one is sent.
    return mifare_desfire_last_picc_error(tag) == APPLICATION_NOT_FOUND;
}

int CNfcDesfireTag::getKeyVersion(uint8_t keyNumber, uint8_t &version)
{
    return mifare_desfire_get_key_version(tag, keyNumber, &version);
}

int CNfcDesfireTag::authenticate(uint8_t keyNumber, const DesfireKey &key)
{
    LibraryKey libraryKey(key);
    return libraryKey.handle ? mifare_desfire_authenticate(tag, keyNumber, libraryKey.handle) : -1;
}

int CNfcDesfireTag::authenticateIso(uint8_t keyNumber, const DesfireKey &key)
{
    LibraryKey libraryKey(key);
    return libraryKey.handle ? mifare_desfire_authenticate_iso(tag, keyNumber, libraryKey.handle) : -1;
}

int CNfcDesfireTag::authenticateAes(uint8_t keyNumber, const DesfireKey &key)
{
    LibraryKey libraryKey(key);
    return libraryKey.handle ? mifare_desfire_authenticate_aes(tag, keyNumber, libraryKey.handle) : -1;
}

int CNfcDesfireTag::changeKey(uint8_t keyNumber, const DesfireKey &newKey, const DesfireKey *oldKey)
{
    LibraryKey newLibraryKey(newKey);
    if (!newLibraryKey.handle)
        return -1;
    // The old key is optional; null is handed on as it is, since a LibraryKey needs a key to read.
    if (!oldKey)
        return mifare_desfire_change_key(tag, keyNumber, newLibraryKey.handle, nullptr);
    LibraryKey oldLibraryKey(*oldKey);
    return oldLibraryKey.handle ? mifare_desfire_change_key(tag, keyNumber, newLibraryKey.handle, oldLibraryKey.handle) : -1;
}

int CNfcDesfireTag::createApplicationAes(uint32_t aid, uint8_t keySettings, uint8_t keyCount)
{
    return withAid(aid, [this, keySettings, keyCount](MifareDESFireAID handle) {
        return mifare_desfire_create_application_aes(tag, handle, keySettings, keyCount);
    });
}
