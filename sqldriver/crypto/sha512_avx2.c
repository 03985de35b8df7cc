/* The SHA-512 compression function (FIPS 180-4, section 6.4.2) with the
   message schedule on AVX2 and the rounds on BMI2's three-operand rotate and
   and-not. Compiled with -mavx2 -mbmi -mbmi2, into the AVX build only; sha512.c
   calls it only after CPUID and the operating system reported AVX2, BMI1, BMI2
   and saved YMM registers.

   The schedule runs on the vector units while the rounds run on the integer
   units: each group of eight rounds also makes the eight message words that the
   rounds sixteen places later take, so both kinds of work are in flight at the
   same time. */
#include "sha512_internal.h"
#include "secure.h"

#include <immintrin.h>

/* SHR^n, ROTR^n and the two small sigma functions on four words at once. */
#define SHR4(x, n) _mm256_srli_epi64((x), (n))
#define ROTR4(x, n) _mm256_or_si256(_mm256_srli_epi64((x), (n)), _mm256_slli_epi64((x), 64 - (n)))

/* sigma0(x) = ROTR^1(x) ^ ROTR^8(x) ^ SHR^7(x); ROTR^8 moves whole bytes, so
   one byte shuffle does it. */
static inline __m256i smallSigma0(__m256i x)
{
    const __m256i rotateByte = _mm256_setr_epi8(1, 2, 3, 4, 5, 6, 7, 0, 9, 10, 11, 12, 13, 14, 15, 8,
                                                1, 2, 3, 4, 5, 6, 7, 0, 9, 10, 11, 12, 13, 14, 15, 8);
    return _mm256_xor_si256(_mm256_xor_si256(ROTR4(x, 1), _mm256_shuffle_epi8(x, rotateByte)), SHR4(x, 7));
}

/* sigma1(x) = ROTR^19(x) ^ ROTR^61(x) ^ SHR^6(x), on two words. */
static inline __m128i smallSigma1(__m128i x)
{
    const __m128i r19 = _mm_or_si128(_mm_srli_epi64(x, 19), _mm_slli_epi64(x, 45));
    const __m128i r61 = _mm_or_si128(_mm_srli_epi64(x, 61), _mm_slli_epi64(x, 3));
    return _mm_xor_si128(_mm_xor_si128(r19, r61), _mm_srli_epi64(x, 6));
}

/* Words 1, 2 and 3 of low, then word 0 of high: the four words that start one
   place after low's. */
static inline __m256i oneOn(__m256i low, __m256i high)
{
    return _mm256_alignr_epi8(_mm256_permute2x128_si256(low, high, 0x21), low, 8);
}

/* W[t..t+3] = sigma1(W[t-2..]) + W[t-7..] + sigma0(W[t-15..]) + W[t-16..],
   with w0..w3 holding W[t-16..t-1] four words each. The two words before
   W[t+2] are W[t] and W[t+1] themselves, so the upper half waits for the
   lower. */
static inline __m256i nextWords(__m256i w0, __m256i w1, __m256i w2, __m256i w3)
{
    const __m256i partial = _mm256_add_epi64(_mm256_add_epi64(w0, smallSigma0(oneOn(w0, w1))), oneOn(w2, w3));
    const __m128i low = _mm_add_epi64(_mm256_castsi256_si128(partial), smallSigma1(_mm256_extracti128_si256(w3, 1)));
    const __m128i high = _mm_add_epi64(_mm256_extracti128_si256(partial, 1), smallSigma1(low));
    return _mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1);
}

static inline uint64_t rotr(uint64_t x, int n)
{
    return (x >> n) | (x << (64 - n));
}

/* One round, t's word plus constant in kw. The registers are renamed instead
   of moved: the caller passes them shifted by one place each round, so a round
   writes only d (which becomes e) and h (which becomes a).
   Ch(e, f, g) = (e & f) ^ (~e & g); the two terms share no bit, so they are
   added. Maj(a, b, c) = b ^ ((a ^ b) & (b ^ c)), and b ^ c is the a ^ b of the
   round before (in ab0 the one of this round is left, ab1 holds the one before). */
#define ROUND(a, b, c, d, e, f, g, h, kw, ab0, ab1)                                                        \
    do {                                                                                                   \
        const uint64_t t1 = (h) + (kw) + (~(e) & (g)) + ((e) & (f))                                       \
            + (rotr((e), 14) ^ rotr((e), 18) ^ rotr((e), 41));                                             \
        (ab0) = (a) ^ (b);                                                                                 \
        (d) += t1;                                                                                         \
        (h) = t1 + (rotr((a), 28) ^ rotr((a), 34) ^ rotr((a), 39)) + ((b) ^ ((ab0) & (ab1)));              \
    } while (0)

#define EIGHT_ROUNDS(k)                                                                                    \
    do {                                                                                                   \
        ROUND(a, b, c, d, e, f, g, h, (k)[0], p, q);                                                       \
        ROUND(h, a, b, c, d, e, f, g, (k)[1], q, p);                                                       \
        ROUND(g, h, a, b, c, d, e, f, (k)[2], p, q);                                                       \
        ROUND(f, g, h, a, b, c, d, e, (k)[3], q, p);                                                       \
        ROUND(e, f, g, h, a, b, c, d, (k)[4], p, q);                                                       \
        ROUND(d, e, f, g, h, a, b, c, (k)[5], q, p);                                                       \
        ROUND(c, d, e, f, g, h, a, b, (k)[6], p, q);                                                       \
        ROUND(b, c, d, e, f, g, h, a, (k)[7], q, p);                                                       \
    } while (0)

/* The next four message words into w3 (the oldest four dropped) and, with
   their constants, into kw at t. */
#define SCHEDULE_FOUR(t)                                                                                   \
    do {                                                                                                   \
        const __m256i next = nextWords(w0, w1, w2, w3);                                                    \
        w0 = w1;                                                                                           \
        w1 = w2;                                                                                           \
        w2 = w3;                                                                                           \
        w3 = next;                                                                                         \
        _mm256_store_si256((__m256i *)(void *)(kw + (t)),                                                  \
                           _mm256_add_epi64(next, _mm256_loadu_si256((const __m256i *)(const void *)(constants + (t))))); \
    } while (0)

void vaultbaseSha512CompressAvx2(uint64_t state[8], const unsigned char *block, const uint64_t constants[80])
{
    uint64_t kw[80] __attribute__((aligned(32)));
    /* The block's big-endian words: every 8-byte lane reversed. */
    const __m256i bigEndian = _mm256_setr_epi8(7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8,
                                               7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8);
    __m256i w0 = _mm256_shuffle_epi8(_mm256_loadu_si256((const __m256i *)(const void *)block), bigEndian);
    __m256i w1 = _mm256_shuffle_epi8(_mm256_loadu_si256((const __m256i *)(const void *)(block + 32)), bigEndian);
    __m256i w2 = _mm256_shuffle_epi8(_mm256_loadu_si256((const __m256i *)(const void *)(block + 64)), bigEndian);
    __m256i w3 = _mm256_shuffle_epi8(_mm256_loadu_si256((const __m256i *)(const void *)(block + 96)), bigEndian);
    const __m256i *k = (const __m256i *)(const void *)constants;
    _mm256_store_si256((__m256i *)(void *)kw, _mm256_add_epi64(w0, _mm256_loadu_si256(k)));
    _mm256_store_si256((__m256i *)(void *)(kw + 4), _mm256_add_epi64(w1, _mm256_loadu_si256(k + 1)));
    _mm256_store_si256((__m256i *)(void *)(kw + 8), _mm256_add_epi64(w2, _mm256_loadu_si256(k + 2)));
    _mm256_store_si256((__m256i *)(void *)(kw + 12), _mm256_add_epi64(w3, _mm256_loadu_si256(k + 3)));

    uint64_t a = state[0], b = state[1], c = state[2], d = state[3];
    uint64_t e = state[4], f = state[5], g = state[6], h = state[7];
    uint64_t p, q = b ^ c;
    for (int t = 0; t < 64; t += 8) {
        SCHEDULE_FOUR(t + 16);
        SCHEDULE_FOUR(t + 20);
        EIGHT_ROUNDS(kw + t);
    }
    EIGHT_ROUNDS(kw + 64);
    EIGHT_ROUNDS(kw + 72);

    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    state[4] += e;
    state[5] += f;
    state[6] += g;
    state[7] += h;
    vaultbaseSecureZero(kw, sizeof kw);
}
