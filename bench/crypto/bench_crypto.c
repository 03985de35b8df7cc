/* Prints MB/s of "aes256cbc" page encryption and decryption (page key, page IV,
   key expansion and CBC per page) on each AES path the machine has, and of the
   plain AES-256-CBC primitive, for 4096- and 65536-byte pages; then of SHA-512
   and of the page HMAC of "sqlcipher" version 4 (HMAC-SHA512 over a 4096-byte
   page less its 64-byte HMAC) on each SHA-512 path. bench_crypto is built with the primitives of
   the plain plug-in, bench_crypto_avx with those of libvaultbase_AVX. */
#define _POSIX_C_SOURCE 199309L
#include "aes.h"
#include "aescbc.h"
#include "hmac.h"
#include "sha512.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static double now(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (double)ts.tv_sec + (double)ts.tv_nsec / 1e9;
}

/* Runs one operation over pages for about half a second; MB/s (10^6 bytes). */
static double measure(int operation, const unsigned char *key, unsigned char *page, int pageSize)
{
    RijndaelContext aes;
    memset(&aes, 0, sizeof aes);
    VaultbaseAesKey schedule;
    unsigned char chain[16] = { 0 };
    if (operation == 2)
        vaultbaseAesSetKey(&schedule, key, 32, 0);
    long pages = 0;
    const double start = now();
    double elapsed = 0;
    do {
        for (int i = 0; i < 64; ++i, ++pages) {
            const int pageNumber = 2 + (int)(pages % 100000);
            if (operation == 0)
                vaultbaseEncryptPageAES256(&aes, key, 0, pageNumber, page, pageSize);
            else if (operation == 1)
                vaultbaseDecryptPageAES256(&aes, key, 0, pageNumber, page, pageSize);
            else
                vaultbaseAesCbcEncrypt(&schedule, chain, page, page, (size_t)pageSize / 16);
        }
        elapsed = now() - start;
    } while (elapsed < 0.5);
    return (double)pages * pageSize / elapsed / 1e6;
}

/* SHA-512 (operation 0) or HMAC-SHA512 (1) over length bytes, about half a
   second; MB/s. */
static double measureHash(int operation, const unsigned char *data, size_t length)
{
    static const unsigned char key[32] = { 1, 2, 3 };
    unsigned char digest[VAULTBASE_SHA512_DIGEST_LENGTH];
    long rounds = 0;
    const double start = now();
    double elapsed = 0;
    do {
        for (int i = 0; i < 64; ++i, ++rounds) {
            if (operation == 0)
                vaultbaseSha512(data, length, digest);
            else
                vaultbaseHmac(VAULTBASE_HASH_SHA512, key, sizeof key, data, length, digest);
        }
        elapsed = now() - start;
    } while (elapsed < 0.5);
    return (double)rounds * (double)length / elapsed / 1e6;
}

int main(void)
{
    static unsigned char page[65536];
    unsigned char key[32];
    for (size_t i = 0; i < sizeof page; ++i)
        page[i] = (unsigned char)(i * 131 + 7);
    vaultbaseGenerateKeyAES256((const unsigned char *)"benchmark", 9, key);

    printf("AES path in use on this machine: %s (AES instructions %s)\n",
           vaultbaseAesPathName(vaultbaseAesPath()), vaultbaseAesNiAvailable() ? "present" : "absent");
    printf("%-8s %6s %14s %14s %16s\n", "path", "page", "encrypt MB/s", "decrypt MB/s", "CBC only MB/s");
    const int paths[] = { VAULTBASE_AES_TABLE, VAULTBASE_AES_NI };
    const int pageSizes[] = { 4096, 65536 };
    for (int p = 0; p < 2; ++p) {
        if (vaultbaseAesSetPath(paths[p]) != 0) {
            printf("%-8s not available\n", vaultbaseAesPathName(paths[p]));
            continue;
        }
        for (int s = 0; s < 2; ++s) {
            const double encrypt = measure(0, key, page, pageSizes[s]);
            const double decrypt = measure(1, key, page, pageSizes[s]);
            const double cbc = measure(2, key, page, pageSizes[s]);
            printf("%-8s %6d %14.1f %14.1f %16.1f\n", vaultbaseAesPathName(paths[p]), pageSizes[s], encrypt,
                   decrypt, cbc);
        }
    }
    vaultbaseAesSetPath(VAULTBASE_AES_AUTO);

    printf("\nSHA-512 path in use on this machine: %s\n",
           vaultbaseSha512Path() == VAULTBASE_SHA512_AVX2 ? "avx2" : "portable");
    printf("%-9s %22s %25s\n", "path", "SHA-512, 65536 B MB/s", "HMAC-SHA512, 4016 B MB/s");
    const int hashPaths[] = { VAULTBASE_SHA512_PORTABLE, VAULTBASE_SHA512_AVX2 };
    const char *hashPathNames[] = { "portable", "avx2" };
    for (int p = 0; p < 2; ++p) {
        if (vaultbaseSha512SetPath(hashPaths[p]) != 0) {
            printf("%-9s not available\n", hashPathNames[p]);
            continue;
        }
        const double hash = measureHash(0, page, sizeof page);
        const double mac = measureHash(1, page, 4096 - 80);
        printf("%-9s %22.1f %25.1f\n", hashPathNames[p], hash, mac);
    }
    vaultbaseSha512SetPath(VAULTBASE_SHA512_AUTO);
    return EXIT_SUCCESS;
}
