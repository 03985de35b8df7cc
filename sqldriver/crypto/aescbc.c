/*
 * Derives database keys from passwords and encrypts or decrypts single pages in place. A password
 * is padded or cut to 32 bytes, then hashed repeatedly into a 16- or 32-byte key that the caller
 * keeps. The exported page functions fix the key length and go through encryptPage or decryptPage,
 * which handle the layout of page 1, to pageTransform, which derives the key of that page and runs
 * the cipher. The key length alone selects both the digest and the AES variant. Nothing but
 * constants is shared between calls.
 */
#include "aescbc.h"
#include "md5.h"
#include "pageiv.h"
#include "rc4.h"
#include "secure.h"
#include "sha256.h"

#include <string.h>

static const unsigned char passwordPadding[32] = {
    0x28, 0xbf, 0x4e, 0x5e, 0x4e, 0x75, 0x8a, 0x41, 0x64, 0x00, 0x4e, 0x56, 0xff, 0xfa, 0x01, 0x08,
    0x2e, 0x2e, 0x00, 0xb6, 0xd0, 0x68, 0x3e, 0x80, 0x2f, 0x0c, 0xa9, 0xfe, 0x64, 0x53, 0x69, 0x7a,
};

/* The engine's 16-byte header string, its terminating zero included. */
static const unsigned char headerString[16] = "SQLite format 3";

void vaultbasePadPassword(const unsigned char *password, int length, unsigned char padded[32])
{
    /* A null password or a negative length counts as empty, so padded becomes the padding string
       alone. */
    if (password == NULL || length < 0)
        length = 0;
    if (length >= 32) {
        memcpy(padded, password, 32);
        return;
    }
    if (length > 0)
        memcpy(padded, password, (size_t)length);
    /* Fills up to exactly 32 bytes: an 8-byte password is followed by the first 24 bytes of the
       padding string. */
    memcpy(padded + length, passwordPadding, (size_t)(32 - length));
}

void vaultbaseGenerateKeyAES128(const unsigned char *password, int length,
                                unsigned char key[VAULTBASE_AES128_KEY_LENGTH])
{
    unsigned char padded[64];   /* U, then X */
    unsigned char digest[16];
    unsigned char rc4Key[16];

    /* This digest does not depend on the password: 51 MD5 passes over the padding string give the
       same base for the RC4 keys each time. */
    vaultbaseGetMD5Binary(passwordPadding, (int)sizeof passwordPadding, digest);
    for (int i = 0; i < 50; ++i)
        vaultbaseGetMD5Binary(digest, (int)sizeof digest, digest);

    vaultbasePadPassword(password, length, padded);
    /* The first half stays the padded password while the second is encrypted in place, so the
       final digest covers both. */
    memcpy(padded + 32, padded, 32);
    for (int i = 0; i < 20; ++i) {
        /* Each pass has its own key: a digest byte 0x3c stays 0x3c in pass 0 and becomes 0x39 in
           pass 5. */
        for (int j = 0; j < 16; ++j)
            rc4Key[j] = (unsigned char)(digest[j] ^ i);
        vaultbaseRC4(rc4Key, (int)sizeof rc4Key, padded + 32, 32, padded + 32);
    }

    vaultbaseGetMD5Binary(padded, (int)sizeof padded, digest);
    for (int i = 0; i < 50; ++i)
        vaultbaseGetMD5Binary(digest, (int)sizeof digest, digest);
    memcpy(key, digest, VAULTBASE_AES128_KEY_LENGTH);

    vaultbaseSecureZero(padded, sizeof padded);
    vaultbaseSecureZero(digest, sizeof digest);
    vaultbaseSecureZero(rc4Key, sizeof rc4Key);
}

void vaultbaseGenerateKeyAES256(const unsigned char *password, int length,
                                unsigned char key[VAULTBASE_AES256_KEY_LENGTH])
{
    /* The round count is part of the format, whatever "kdf_iter" says. */
    enum { rounds = 4001 };
    unsigned char padded[32];
    unsigned char digest[32];
    vaultbasePadPassword(password, length, padded);
    vaultbaseSha256(padded, sizeof padded, digest);
    /* With the hash above this makes 4002 in all; another count would give other keys, and
       existing databases could not be read. */
    for (int i = 0; i < rounds; ++i)
        vaultbaseSha256(digest, sizeof digest, digest);
    memcpy(key, digest, VAULTBASE_AES256_KEY_LENGTH);
    vaultbaseSecureZero(padded, sizeof padded);
    vaultbaseSecureZero(digest, sizeof digest);
}

static int pageTransform(RijndaelContext *aes, int keyLength, int page, int encrypt, const unsigned char *key,
                         const unsigned char *input, int length, unsigned char *output)
{
    /* K(p) = digest of key | p (4 bytes little-endian) | "pEnK" */
    unsigned char material[VAULTBASE_AES256_KEY_LENGTH + 8];
    /* Sized for SHA-256; MD5 fills only the first 16 bytes. */
    unsigned char pageKey[32];
    unsigned char iv[16];
    const uint32_t pageNumber = (uint32_t)page;

    /* The digest input is keyLength + 8 bytes: 24 of the 40 for AES-128, all 40 for AES-256. */
    memcpy(material, key, (size_t)keyLength);
    /* Written byte by byte so the key is the same on any processor: page 258 gives 02 01 00 00. */
    material[keyLength] = (unsigned char)pageNumber;
    material[keyLength + 1] = (unsigned char)(pageNumber >> 8);
    material[keyLength + 2] = (unsigned char)(pageNumber >> 16);
    material[keyLength + 3] = (unsigned char)(pageNumber >> 24);
    memcpy(material + keyLength + 4, "pEnK", 4);
    if (keyLength == VAULTBASE_AES128_KEY_LENGTH)
        vaultbaseGetMD5Binary(material, keyLength + 8, pageKey);
    else
        vaultbaseSha256(material, (size_t)keyLength + 8, pageKey);
    vaultbaseGenerateInitialVector(page, iv);

    int status = vaultbaseRijndaelInit(aes, RIJNDAEL_MODE_CBC,
                                       encrypt ? RIJNDAEL_DIR_ENCRYPT : RIJNDAEL_DIR_DECRYPT, pageKey,
                                       keyLength == VAULTBASE_AES128_KEY_LENGTH ? RIJNDAEL_KEY16 : RIJNDAEL_KEY32, iv);
    if (status >= 0) {
        /* The cipher takes its length in bits, so a 4096-byte page passes 32768. */
        status = encrypt ? vaultbaseRijndaelBlockEncrypt(aes, input, length * 8, output)
                         : vaultbaseRijndaelBlockDecrypt(aes, input, length * 8, output);
    }

    /* Reached on failure too, so the page key and the context do not outlive the call. */
    vaultbaseSecureZero(material, sizeof material);
    vaultbaseSecureZero(pageKey, sizeof pageKey);
    vaultbaseSecureZero(aes, sizeof *aes);
    return status < 0 ? 1 : 0;
}

int vaultbaseAES128(RijndaelContext *aes, int page, int encrypt, const unsigned char *key,
                    const unsigned char *input, int length, unsigned char *output)
{
    return pageTransform(aes, VAULTBASE_AES128_KEY_LENGTH, page, encrypt, key, input, length, output);
}

int vaultbaseAES256(RijndaelContext *aes, int page, int encrypt, const unsigned char *key,
                    const unsigned char *input, int length, unsigned char *output)
{
    return pageTransform(aes, VAULTBASE_AES256_KEY_LENGTH, page, encrypt, key, input, length, output);
}

static int encryptPage(RijndaelContext *aes, int keyLength, const unsigned char *key, int legacy, int page,
                       unsigned char *data, int pageSize)
{
    if (legacy || page != 1)
        return pageTransform(aes, keyLength, page, 1, key, data, pageSize, data);

    unsigned char clearHeader[8];
    unsigned char secondRunStart[8];
    /* Saved now because the second run encrypts these bytes in place. */
    memcpy(clearHeader, data + 16, 8);
    /* Bytes 0-15 as one block, then bytes 16 to the end as a run of its own. */
    const int first = pageTransform(aes, keyLength, page, 1, key, data, 16, data);
    const int second = pageTransform(aes, keyLength, page, 1, key, data + 16, pageSize - 16, data + 16);
    /* The order matters: the ciphertext of bytes 16 to 23 must be saved before the clear bytes
       replace it. It then displaces the second half of the first block's ciphertext, and without
       that half the block cannot be decrypted again. */
    memcpy(secondRunStart, data + 16, 8);
    memcpy(data + 16, clearHeader, 8);
    memcpy(data + 8, secondRunStart, 8);
    return first != 0 ? first : second;
}

static int plausibleHeader(const unsigned char *data)
{
    /* The engine stores the page size big-endian, with 1 standing for 65536. These weights cover
       both: 0x10 0x00 gives 4096 and 0x00 0x01 gives 65536. */
    const int pageSize = data[16] * 256 + data[17] * 65536;
    const int powerOfTwo = pageSize >= 512 && pageSize <= 65536 && (pageSize & (pageSize - 1)) == 0;
    /* The SQLite file format fixes these three bytes at 64, 32 and 32. */
    return powerOfTwo && data[21] == 64 && data[22] == 32 && data[23] == 32;
}

static int decryptPage(RijndaelContext *aes, int keyLength, const unsigned char *key, int legacy, int page,
                       unsigned char *data, int pageSize)
{
    /* A page 1 whose header bytes do not look clear is taken as encrypted whole, even with legacy
       0. */
    if (legacy || page != 1 || !plausibleHeader(data))
        return pageTransform(aes, keyLength, page, 0, key, data, pageSize, data);

    unsigned char clearHeader[8];
    memcpy(clearHeader, data + 16, 8);
    /* Puts the displaced ciphertext back at the start of the second run, which must be whole
       before CBC can decrypt it. */
    memcpy(data + 16, data + 8, 8);
    const int status = pageTransform(aes, keyLength, page, 0, key, data + 16, pageSize - 16, data + 16);
    /* On a mismatch bytes 0 to 15 keep their ciphertext, so the page does not start with the
       header string. */
    if (memcmp(data + 16, clearHeader, 8) == 0)
        memcpy(data, headerString, 16);
    return status;
}

int vaultbaseEncryptPageAES128(RijndaelContext *aes, const unsigned char key[VAULTBASE_AES128_KEY_LENGTH],
                               int legacy, int page, unsigned char *data, int pageSize)
{
    return encryptPage(aes, VAULTBASE_AES128_KEY_LENGTH, key, legacy, page, data, pageSize);
}

int vaultbaseDecryptPageAES128(RijndaelContext *aes, const unsigned char key[VAULTBASE_AES128_KEY_LENGTH],
                               int legacy, int page, unsigned char *data, int pageSize)
{
    return decryptPage(aes, VAULTBASE_AES128_KEY_LENGTH, key, legacy, page, data, pageSize);
}

int vaultbaseEncryptPageAES256(RijndaelContext *aes, const unsigned char key[VAULTBASE_AES256_KEY_LENGTH],
                               int legacy, int page, unsigned char *data, int pageSize)
{
    return encryptPage(aes, VAULTBASE_AES256_KEY_LENGTH, key, legacy, page, data, pageSize);
}

int vaultbaseDecryptPageAES256(RijndaelContext *aes, const unsigned char key[VAULTBASE_AES256_KEY_LENGTH],
                               int legacy, int page, unsigned char *data, int pageSize)
{
    return decryptPage(aes, VAULTBASE_AES256_KEY_LENGTH, key, legacy, page, data, pageSize);
}

int vaultbaseLegacyPageSize(int legacy, int legacyPageSize)
{
    /* n & (n - 1) is 0 for a power of two: 4096 & 4095 is 0, while 5000 & 4999 is not. */
    if (legacy && legacyPageSize >= 512 && legacyPageSize <= 65536 && (legacyPageSize & (legacyPageSize - 1)) == 0)
        return legacyPageSize;
    return 0;
}
