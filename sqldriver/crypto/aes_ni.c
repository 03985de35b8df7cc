/* AES on the processor's AES instructions. This file is compiled with -maes
   -msse4.1; aes.c calls it only after CPUID reported both. */
#include "aes_internal.h"
#include "secure.h"

#include <smmintrin.h>
#include <string.h>
#include <wmmintrin.h>

/* Indexed by i / keyWords - 1. Ten entries cover the longest case, the 16-byte key, whose last use
   is at i = 40, entry 9; a 32-byte key stops at i = 56, entry 6. */
static const uint8_t roundConstants[10] = { 0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80, 0x1b, 0x36 };

/* Key expansion of FIPS-197 section 5.2 over little-endian words, SubWord and
   RotWord done by AESKEYGENASSIST: with the word in lane 1, lane 0 of the result
   is SubWord(w) and lane 1 is RotWord(SubWord(w)). */
void vaultbaseAesNiSetKey(VaultbaseAesKey *schedule, const unsigned char *key, int keyLength, int decrypt)
{
    /* keyLength must be 16, 24 or 32, which gives 4, 6 or 8 words and 10, 12 or 14 rounds. For 32
       bytes totalWords is 4 * 15 = 60. */
    const int keyWords = keyLength / 4;
    const int rounds = keyWords + 6;
    const int totalWords = 4 * (rounds + 1);
    uint32_t w[4 * (VAULTBASE_AES_MAX_ROUNDS + 1)];

    /* On this little-endian processor a plain copy puts key byte 0 in the low byte of w[0], the
       order that AESKEYGENASSIST and the round key loads expect. */
    memcpy(w, key, (size_t)keyLength);
    for (int i = keyWords; i < totalWords; ++i) {
        uint32_t temp = w[i - 1];
        /* Each word at a multiple of keyWords is substituted, rotated and mixed with a constant. A
           32-byte key also substitutes the word halfway between, such as w[12], without rotation
           or constant. */
        if (i % keyWords == 0 || (keyWords > 6 && i % keyWords == 4)) {
            /* The instruction takes its round constant as a compile-time immediate, so 0 is passed
               and the constant from the table is XORed in afterwards. */
            __m128i assisted = _mm_aeskeygenassist_si128(_mm_set_epi32(0, 0, (int)temp, 0), 0);
            if (i % keyWords == 0)
                temp = (uint32_t)_mm_extract_epi32(assisted, 1) ^ roundConstants[i / keyWords - 1];
            else
                temp = (uint32_t)_mm_extract_epi32(assisted, 0);
        }
        w[i] = w[i - keyWords] ^ temp;
    }

    unsigned char *out = schedule->roundKeys.bytes;
    if (!decrypt) {
        memcpy(out, w, (size_t)totalWords * 4);
    } else {
        /* Equivalent inverse cipher for AESDEC: reversed order, inner keys through AESIMC. */
        const __m128i *encryptKeys = (const __m128i *)(const void *)w;
        /* Decryption also walks the keys upward, so the last encryption key is stored first. The
           two outer keys stay untransformed because no InvMixColumns step lies between them and
           the data they are XORed with. */
        _mm_storeu_si128((__m128i *)(void *)out, _mm_loadu_si128(encryptKeys + rounds));
        for (int r = 1; r < rounds; ++r)
            _mm_storeu_si128((__m128i *)(void *)(out + 16 * r),
                            _mm_aesimc_si128(_mm_loadu_si128(encryptKeys + rounds - r)));
        _mm_storeu_si128((__m128i *)(void *)(out + 16 * rounds), _mm_loadu_si128(encryptKeys));
    }
    /* The CBC routines find the last round key through this count. */
    schedule->rounds = rounds;
    vaultbaseSecureZero(w, sizeof w);
}

void vaultbaseAesNiCbcEncrypt(const VaultbaseAesKey *schedule, unsigned char chain[16], const unsigned char *in,
                              unsigned char *out, size_t blocks)
{
    const __m128i *rk = (const __m128i *)(const void *)schedule->roundKeys.bytes;
    const int rounds = schedule->rounds;
    __m128i state = _mm_loadu_si128((const __m128i *)(const void *)chain);

    /* Each block needs the ciphertext of the one before it, so encryption cannot run blocks side
       by side as decryption does. */
    for (size_t i = 0; i < blocks; ++i) {
        /* The input block is read before its output is stored, so in and out may be the same
           buffer. */
        __m128i x = _mm_xor_si128(_mm_loadu_si128((const __m128i *)(const void *)(in + 16 * i)), state);
        x = _mm_xor_si128(x, _mm_loadu_si128(rk));
        for (int r = 1; r < rounds; ++r)
            x = _mm_aesenc_si128(x, _mm_loadu_si128(rk + r));
        state = _mm_aesenclast_si128(x, _mm_loadu_si128(rk + rounds));
        _mm_storeu_si128((__m128i *)(void *)(out + 16 * i), state);
    }
    _mm_storeu_si128((__m128i *)(void *)chain, state);
}

/* CBC decryption has no chain between the block decryptions, so eight blocks
   are kept in flight at a time, each in a register of its own. */
void vaultbaseAesNiCbcDecrypt(const VaultbaseAesKey *schedule, unsigned char chain[16], const unsigned char *in,
                              unsigned char *out, size_t blocks)
{
    const __m128i *rk = (const __m128i *)(const void *)schedule->roundKeys.bytes;
    const int rounds = schedule->rounds;
    __m128i previous = _mm_loadu_si128((const __m128i *)(const void *)chain);
    size_t i = 0;

    /* Twenty blocks take two passes here and leave four for the single-block loop below. */
    for (; i + 8 <= blocks; i += 8) {
        const __m128i *source = (const __m128i *)(const void *)(in + 16 * i);
        /* All eight ciphertext blocks are in registers before the first store: decrypting in place
           overwrites them, yet c0 to c6 are still needed as chain values and c7 as the next
           previous. */
        const __m128i c0 = _mm_loadu_si128(source), c1 = _mm_loadu_si128(source + 1);
        const __m128i c2 = _mm_loadu_si128(source + 2), c3 = _mm_loadu_si128(source + 3);
        const __m128i c4 = _mm_loadu_si128(source + 4), c5 = _mm_loadu_si128(source + 5);
        const __m128i c6 = _mm_loadu_si128(source + 6), c7 = _mm_loadu_si128(source + 7);
        __m128i roundKey = _mm_loadu_si128(rk);
        __m128i x0 = _mm_xor_si128(c0, roundKey), x1 = _mm_xor_si128(c1, roundKey);
        __m128i x2 = _mm_xor_si128(c2, roundKey), x3 = _mm_xor_si128(c3, roundKey);
        __m128i x4 = _mm_xor_si128(c4, roundKey), x5 = _mm_xor_si128(c5, roundKey);
        __m128i x6 = _mm_xor_si128(c6, roundKey), x7 = _mm_xor_si128(c7, roundKey);
        for (int r = 1; r < rounds; ++r) {
            roundKey = _mm_loadu_si128(rk + r);
            x0 = _mm_aesdec_si128(x0, roundKey);
            x1 = _mm_aesdec_si128(x1, roundKey);
            x2 = _mm_aesdec_si128(x2, roundKey);
            x3 = _mm_aesdec_si128(x3, roundKey);
            x4 = _mm_aesdec_si128(x4, roundKey);
            x5 = _mm_aesdec_si128(x5, roundKey);
            x6 = _mm_aesdec_si128(x6, roundKey);
            x7 = _mm_aesdec_si128(x7, roundKey);
        }
        roundKey = _mm_loadu_si128(rk + rounds);
        __m128i *target = (__m128i *)(void *)(out + 16 * i);
        /* Block 0 is chained to the block before this group, the others to the ciphertext block
           just ahead of them. */
        _mm_storeu_si128(target, _mm_xor_si128(_mm_aesdeclast_si128(x0, roundKey), previous));
        _mm_storeu_si128(target + 1, _mm_xor_si128(_mm_aesdeclast_si128(x1, roundKey), c0));
        _mm_storeu_si128(target + 2, _mm_xor_si128(_mm_aesdeclast_si128(x2, roundKey), c1));
        _mm_storeu_si128(target + 3, _mm_xor_si128(_mm_aesdeclast_si128(x3, roundKey), c2));
        _mm_storeu_si128(target + 4, _mm_xor_si128(_mm_aesdeclast_si128(x4, roundKey), c3));
        _mm_storeu_si128(target + 5, _mm_xor_si128(_mm_aesdeclast_si128(x5, roundKey), c4));
        _mm_storeu_si128(target + 6, _mm_xor_si128(_mm_aesdeclast_si128(x6, roundKey), c5));
        _mm_storeu_si128(target + 7, _mm_xor_si128(_mm_aesdeclast_si128(x7, roundKey), c6));
        previous = c7;
    }

    for (; i < blocks; ++i) {
        /* Kept because an in-place store overwrites it before it becomes the next chain value. */
        const __m128i cipher = _mm_loadu_si128((const __m128i *)(const void *)(in + 16 * i));
        __m128i x = _mm_xor_si128(cipher, _mm_loadu_si128(rk));
        for (int r = 1; r < rounds; ++r)
            x = _mm_aesdec_si128(x, _mm_loadu_si128(rk + r));
        x = _mm_xor_si128(_mm_aesdeclast_si128(x, _mm_loadu_si128(rk + rounds)), previous);
        _mm_storeu_si128((__m128i *)(void *)(out + 16 * i), x);
        previous = cipher;
    }
    /* The chain is the last ciphertext block, not the plaintext; with blocks 0 it goes back
       unchanged. */
    _mm_storeu_si128((__m128i *)(void *)chain, previous);
}
