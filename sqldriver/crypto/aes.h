/* AES block cipher (FIPS-197) with 128-, 192- and 256-bit keys, and CBC over
   whole blocks (NIST SP 800-38A).

   Two implementations give identical results: a table-driven one and one on the
   processor's AES instructions. The processor is checked once per process (CPUID
   leaf 1: AES and SSE4.1); a key schedule is made for the path in force when it
   is set up and is always processed by that path. */
#ifndef VAULTBASE_AES_H
#define VAULTBASE_AES_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

enum {
    VAULTBASE_AES_AUTO = -1,   /* the processor decides (the initial state) */
    VAULTBASE_AES_TABLE = 0,
    VAULTBASE_AES_NI = 1
};

#define VAULTBASE_AES_BLOCK_SIZE 16
#define VAULTBASE_AES_MAX_ROUNDS 14

/* An expanded key for one direction. Its layout belongs to the path that made it;
   no alignment beyond that of int is needed (engine allocators give 8 bytes). */
typedef struct VaultbaseAesKey {
    union {
        uint32_t words[4 * (VAULTBASE_AES_MAX_ROUNDS + 1)];
        unsigned char bytes[16 * (VAULTBASE_AES_MAX_ROUNDS + 1)];
    } roundKeys;
    int rounds;    /* 10, 12 or 14 */
    int path;      /* VAULTBASE_AES_TABLE or VAULTBASE_AES_NI */
    int decrypt;   /* 1: the schedule decrypts */
} VaultbaseAesKey;

/* 1 when the processor offers the AES instructions together with SSE4.1. */
int vaultbaseAesNiAvailable(void);

/* The path that key schedules set up from now on use. */
int vaultbaseAesPath(void);

/* "table" or "aes-ni". */
const char *vaultbaseAesPathName(int path);

/* Makes later key schedules use the given path, for tests and benchmarks that
   compare the two; VAULTBASE_AES_AUTO returns to the processor's choice. 0 on
   success; -1 when the path is unknown or the processor lacks the instructions
   (the path in force is kept). */
int vaultbaseAesSetPath(int path);

/* Expands a key of 16, 24 or 32 bytes for encryption (decrypt 0) or decryption
   (decrypt 1). 0 on success, -1 for another key length or no key. */
int vaultbaseAesSetKey(VaultbaseAesKey *schedule, const unsigned char *key, int keyLength, int decrypt);

/* CBC over whole blocks. chain holds the IV on entry and the last ciphertext
   block on return. in and out may be the same buffer. The schedule must have been
   set up for the matching direction. */
void vaultbaseAesCbcEncrypt(const VaultbaseAesKey *schedule, unsigned char chain[16],
                            const unsigned char *in, unsigned char *out, size_t blocks);
void vaultbaseAesCbcDecrypt(const VaultbaseAesKey *schedule, unsigned char chain[16],
                            const unsigned char *in, unsigned char *out, size_t blocks);

#ifdef __cplusplus
}
#endif

#endif
