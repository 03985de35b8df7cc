/*
 * Stretches a password into a key of the requested length, one hash-sized block at a time: each
 * block XORs together a chain of HMAC values, as many as iterations, that starts from the salt and
 * the block number.
 */
#include "pbkdf2.h"
#include "hmac.h"
#include "secure.h"

#include <string.h>

int vaultbasePbkdf2(int hash, const void *password, size_t passwordLength, const void *salt, size_t saltLength,
                    unsigned int iterations, unsigned char *key, size_t keyLength)
{
    const size_t hashLength = vaultbaseHashLength(hash);
    if (hashLength == 0 || iterations == 0)
        return -1;

    /* The password-keyed HMAC state is made once and copied for every HMAC. */
    VaultbaseHmacContext keyed;
    VaultbaseHmacContext work;
    unsigned char u[VAULTBASE_HMAC_MAX_LENGTH];
    unsigned char t[VAULTBASE_HMAC_MAX_LENGTH];
    /* The result needs no check: an unknown hash code, the one failure, was turned away above. */
    vaultbaseHmacInit(&keyed, hash, password, passwordLength);

    for (uint32_t blockIndex = 1; keyLength > 0; ++blockIndex) {
        const unsigned char counter[4] = { (unsigned char)(blockIndex >> 24), (unsigned char)(blockIndex >> 16),
                                           (unsigned char)(blockIndex >> 8), (unsigned char)blockIndex };
        /* Final wipes work, so each HMAC starts from a fresh copy of keyed. */
        work = keyed;
        vaultbaseHmacUpdate(&work, salt, saltLength);
        vaultbaseHmacUpdate(&work, counter, sizeof counter);
        vaultbaseHmacFinal(&work, u);
        memcpy(t, u, hashLength);
        /* The first HMAC value is already in t, so counting starts at 1; with one iteration the
           loop does not run. */
        for (unsigned int i = 1; i < iterations; ++i) {
            work = keyed;
            vaultbaseHmacUpdate(&work, u, hashLength);
            vaultbaseHmacFinal(&work, u);
            for (size_t j = 0; j < hashLength; ++j)
                t[j] ^= u[j];
        }
        /* The last block may be cut short: 48 bytes with SHA-256 take 32, then 16. */
        const size_t take = keyLength < hashLength ? keyLength : hashLength;
        memcpy(key, t, take);
        key += take;
        keyLength -= take;
    }

    vaultbaseSecureZero(&keyed, sizeof keyed);
    vaultbaseSecureZero(&work, sizeof work);
    vaultbaseSecureZero(u, sizeof u);
    vaultbaseSecureZero(t, sizeof t);
    return 0;
}
