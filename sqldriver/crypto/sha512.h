/* SHA-512 (FIPS 180-4).

   Two compression functions give identical results: portable C, and in the AVX
   build one with the message schedule on AVX2 and the rounds on BMI2. The
   processor is checked once per process; the AVX2 one is used where it is
   compiled in and the processor and the operating system support it. */
#ifndef VAULTBASE_SHA512_H
#define VAULTBASE_SHA512_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define VAULTBASE_SHA512_DIGEST_LENGTH 64
#define VAULTBASE_SHA512_BLOCK_LENGTH 128

typedef struct VaultbaseSha512Context {
    uint64_t state[8];
    uint64_t length;           /* bytes hashed so far */
    unsigned char buffer[128];
    size_t buffered;
} VaultbaseSha512Context;

enum {
    VAULTBASE_SHA512_AUTO = -1,     /* the processor decides (the initial state) */
    VAULTBASE_SHA512_PORTABLE = 0,
    VAULTBASE_SHA512_AVX2 = 1
};

/* 1 when the AVX2 compression function is compiled in and the processor runs it. */
int vaultbaseSha512Avx2Available(void);

/* The path that hashing uses now. */
int vaultbaseSha512Path(void);

/* Makes hashing use the given path, for tests and benchmarks that compare the
   two; VAULTBASE_SHA512_AUTO returns to the processor's choice. 0 on success; -1
   when the path is unknown or not available (the path in force is kept). */
int vaultbaseSha512SetPath(int path);

void vaultbaseSha512Init(VaultbaseSha512Context *context);
void vaultbaseSha512Update(VaultbaseSha512Context *context, const void *data, size_t length);
/* Writes the digest and wipes the context. */
void vaultbaseSha512Final(VaultbaseSha512Context *context, unsigned char digest[VAULTBASE_SHA512_DIGEST_LENGTH]);

void vaultbaseSha512(const void *data, size_t length, unsigned char digest[VAULTBASE_SHA512_DIGEST_LENGTH]);

#ifdef __cplusplus
}
#endif

#endif
