/*
 * Produces the keys for a card by the scheme that the job's "vendor" selects. The own scheme
 * builds a 16-byte block from the card's UID, ATQA and SAK, hashes it into an AES key and encrypts
 * the seed with that. The other schemes encrypt a UID block with a configured DES key or take the
 * keys from the job itself. One createKey overload gives a single AES key, the other the key pair
 * of a sector; they share the derivation and differ in its middle byte.
 */
#include "cardkeys.h"

#include "cardinfo.h"
#include "ccardkeysettings.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <memory>

// The extern declaration in the header gives this constant external linkage; a const at namespace
// scope would otherwise be local to its source file.
const uint8_t cardKeyFiller = 0xee;

namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// Encrypts one block without padding; false on any library failure.
bool encryptBlock(const EVP_CIPHER *cipher, const uint8_t *key, const QByteArray &input, QByteArray &output)
{
    // Freed on every way out; a null context ends the chain below at its first test.
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    output.resize(input.size());
    int written = 0;
    int last = 0;
    // With padding off, the input must be a multiple of the cipher's block (16 bytes for AES, 8
    // for DES), or the final step fails. The key's length is not checked here, so callers must
    // pass the 16 bytes both ciphers read.
    const bool done = context
        && EVP_EncryptInit_ex(context.get(), cipher, nullptr, key, nullptr) == 1
        && EVP_CIPHER_CTX_set_padding(context.get(), 0) == 1
        && EVP_EncryptUpdate(context.get(), reinterpret_cast<uint8_t *>(output.data()), &written,
                             reinterpret_cast<const uint8_t *>(input.constData()), input.size()) == 1
        && EVP_EncryptFinal_ex(context.get(), reinterpret_cast<uint8_t *>(output.data()) + written, &last) == 1
        && written + last == input.size();
    if (!done)
        wipeSecret(output);
    return done;
}

// The scheme's own derivation: the MD5 digest of the block is the AES-128
// key that encrypts the seed.
bool deriveOwn(const QByteArray &block, const QByteArray &seed, QByteArray &result)
{
    uint8_t digest[EVP_MAX_MD_SIZE];
    unsigned int digestLength = 0;
    if (EVP_Digest(block.constData(), size_t(block.size()), digest, &digestLength, EVP_md5(), nullptr) != 1
        || digestLength != 16)
        return false;
    // A longer seed is cut to one AES block and a shorter one filled with zero bytes: 4 bytes of
    // seed get 12 zeros.
    QByteArray seedBlock = seed.left(16);
    seedBlock.append(QByteArray(16 - seedBlock.size(), '\0'));
    const bool done = encryptBlock(EVP_aes_128_ecb(), digest, seedBlock, result);
    OPENSSL_cleanse(digest, sizeof digest);
    wipeSecret(seedBlock);
    return done;
}

// The scheme's own derivation from the card's block with `middle`.
bool deriveForCard(const nfc_target &target, const CardInfo &info, uint8_t middle, const QByteArray &seed,
                   QByteArray &result)
{
    QByteArray block = derivationBlock(target, info, middle);
    const bool done = deriveOwn(block, seed, result);
    wipeSecret(block);
    return done;
}

} // namespace

int cardJobVendor(const QVariantHash &job)
{
    const auto it = job.constFind(QStringLiteral("vendor"));
    if (it == job.cend())
        return VendorOwn;
    bool whole = false;
    // Converting through text makes the parse strict: QVariant's own toInt would accept a flag as
    // 1 and round a fraction. Blanks around the number are allowed, and a whole number outside the
    // enum passes through to be refused by createKey.
    const int vendor = it->toString().trimmed().toInt(&whole);
    return whole ? vendor : VendorUnknown;
}

QByteArray derivationBlock(const nfc_target &target, const CardInfo &info, uint8_t middle)
{
    QByteArray pattern(reinterpret_cast<const char *>(info.uid), int(info.uidLength));
    pattern.append(char(middle));
    pattern.append(char(target.nti.nai.abtAtqa[0]));
    pattern.append(char(target.nti.nai.abtAtqa[1]));
    pattern.append(char(target.nti.nai.btSak));
    QByteArray block;
    // The pattern has at least 4 bytes even with an empty UID, so the loop ends. A 4-byte UID
    // makes 8 bytes, used twice; a 7-byte UID makes 11, and the second copy is cut after 5.
    while (block.size() < 16)
        block.append(pattern);
    block.truncate(16);
    return block;
}

int createKey(const nfc_target &target, const CardInfo &info, QByteArray &key, const QByteArray &seed,
              const QVariantHash &job)
{
    // `key` is written only on success. The Hikvision scheme has no AES key and falls to the
    // refusal.
    switch (cardJobVendor(job)) {
    case VendorOwn: {
        QByteArray result;
        if (!deriveForCard(target, info, cardKeyFiller, seed, result))
            return 1;
        key = result;
        return 0;
    }
    case VendorJobKeys: {
        const QByteArray given = job.value(QStringLiteral("keyAES")).toByteArray();
        if (given.size() != 16)
            return 1;
        key = given;
        return 0;
    }
    default:
        return 1;
    }
}

int createKey(const nfc_target &target, const CardInfo &info, QByteArray &keyA, QByteArray &keyB, uint8_t sector,
              const QByteArray &seed, const QVariantHash &job, const CCardKeySettings &keys)
{
    switch (cardJobVendor(job)) {
    case VendorOwn: {
        QByteArray result;
        if (!deriveForCard(target, info, sector, seed, result))
            return 1;
        // Bytes 0 to 5 become key A and 6 to 11 key B; the last four are dropped.
        keyA = result.mid(0, 6);
        keyB = result.mid(6, 6);
        wipeSecret(result);
        return 0;
    }
    case VendorHikvision: {
        keyB = keys.hikvisionKeyB();
        if (info.uidLength != 4)
            return 1;
        // The UID followed by the UID with each byte XORed with the sector fills one 8-byte DES
        // block. In sector 1, a UID byte 0x12 appears again as 0x13. Key A is the first 6 bytes of
        // the result.
        QByteArray block(reinterpret_cast<const char *>(info.uid), 4);
        for (int i = 0; i < 4; ++i)
            block.append(char(info.uid[i] ^ sector));
        QByteArray result;
        const QByteArray &desKey = keys.hikvisionDesKey();
        const bool done = desKey.size() == 16
            && encryptBlock(EVP_des_ede_ecb(), reinterpret_cast<const uint8_t *>(desKey.constData()), block, result);
        wipeSecret(block);
        if (!done)
            return 1;
        keyA = result.left(6);
        wipeSecret(result);
        return 0;
    }
    case VendorJobKeys: {
        const QByteArray givenA = job.value(QStringLiteral("keyA")).toByteArray();
        const QByteArray givenB = job.value(QStringLiteral("keyB")).toByteArray();
        // Both sizes are checked before either output is touched, so a bad pair leaves the
        // caller's keys unchanged.
        if (givenA.size() != 6 || givenB.size() != 6)
            return 1;
        keyA = givenA;
        keyB = givenB;
        return 0;
    }
    default:
        return 1;
    }
}
