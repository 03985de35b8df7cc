#include "sha512.h"
#include "blockhash.h"
#include "secure.h"

#include <string.h>

/* First 64 bits of the fractional parts of the cube roots of the first 80 primes. */
static const uint64_t roundConstants[80] = {
    UINT64_C(0x428a2f98d728ae22), UINT64_C(0x7137449123ef65cd), UINT64_C(0xb5c0fbcfec4d3b2f),
    UINT64_C(0xe9b5dba58189dbbc), UINT64_C(0x3956c25bf348b538), UINT64_C(0x59f111f1b605d019),
    UINT64_C(0x923f82a4af194f9b), UINT64_C(0xab1c5ed5da6d8118), UINT64_C(0xd807aa98a3030242),
    UINT64_C(0x12835b0145706fbe), UINT64_C(0x243185be4ee4b28c), UINT64_C(0x550c7dc3d5ffb4e2),
    UINT64_C(0x72be5d74f27b896f), UINT64_C(0x80deb1fe3b1696b1), UINT64_C(0x9bdc06a725c71235),
    UINT64_C(0xc19bf174cf692694), UINT64_C(0xe49b69c19ef14ad2), UINT64_C(0xefbe4786384f25e3),
    UINT64_C(0x0fc19dc68b8cd5b5), UINT64_C(0x240ca1cc77ac9c65), UINT64_C(0x2de92c6f592b0275),
    UINT64_C(0x4a7484aa6ea6e483), UINT64_C(0x5cb0a9dcbd41fbd4), UINT64_C(0x76f988da831153b5),
    UINT64_C(0x983e5152ee66dfab), UINT64_C(0xa831c66d2db43210), UINT64_C(0xb00327c898fb213f),
    UINT64_C(0xbf597fc7beef0ee4), UINT64_C(0xc6e00bf33da88fc2), UINT64_C(0xd5a79147930aa725),
    UINT64_C(0x06ca6351e003826f), UINT64_C(0x142929670a0e6e70), UINT64_C(0x27b70a8546d22ffc),
    UINT64_C(0x2e1b21385c26c926), UINT64_C(0x4d2c6dfc5ac42aed), UINT64_C(0x53380d139d95b3df),
    UINT64_C(0x650a73548baf63de), UINT64_C(0x766a0abb3c77b2a8), UINT64_C(0x81c2c92e47edaee6),
    UINT64_C(0x92722c851482353b), UINT64_C(0xa2bfe8a14cf10364), UINT64_C(0xa81a664bbc423001),
    UINT64_C(0xc24b8b70d0f89791), UINT64_C(0xc76c51a30654be30), UINT64_C(0xd192e819d6ef5218),
    UINT64_C(0xd69906245565a910), UINT64_C(0xf40e35855771202a), UINT64_C(0x106aa07032bbd1b8),
    UINT64_C(0x19a4c116b8d2d0c8), UINT64_C(0x1e376c085141ab53), UINT64_C(0x2748774cdf8eeb99),
    UINT64_C(0x34b0bcb5e19b48a8), UINT64_C(0x391c0cb3c5c95a63), UINT64_C(0x4ed8aa4ae3418acb),
    UINT64_C(0x5b9cca4f7763e373), UINT64_C(0x682e6ff3d6b2b8a3), UINT64_C(0x748f82ee5defb2fc),
    UINT64_C(0x78a5636f43172f60), UINT64_C(0x84c87814a1f0ab72), UINT64_C(0x8cc702081a6439ec),
    UINT64_C(0x90befffa23631e28), UINT64_C(0xa4506cebde82bde9), UINT64_C(0xbef9a3f7b2c67915),
    UINT64_C(0xc67178f2e372532b), UINT64_C(0xca273eceea26619c), UINT64_C(0xd186b8c721c0c207),
    UINT64_C(0xeada7dd6cde0eb1e), UINT64_C(0xf57d4f7fee6ed178), UINT64_C(0x06f067aa72176fba),
    UINT64_C(0x0a637dc5a2c898a6), UINT64_C(0x113f9804bef90dae), UINT64_C(0x1b710b35131c471b),
    UINT64_C(0x28db77f523047d84), UINT64_C(0x32caab7b40c72493), UINT64_C(0x3c9ebe0a15c9bebc),
    UINT64_C(0x431d67c49c100d4c), UINT64_C(0x4cc5d4becb3e42b6), UINT64_C(0x597f299cfc657e2a),
    UINT64_C(0x5fcb6fab3ad6faec), UINT64_C(0x6c44198c4a475817),
};

static inline uint64_t rotateRight(uint64_t value, int bits)
{
    return (value >> bits) | (value << (64 - bits));
}

#define SHA512_SUM0(x) (rotateRight((x), 28) ^ rotateRight((x), 34) ^ rotateRight((x), 39))
#define SHA512_SUM1(x) (rotateRight((x), 14) ^ rotateRight((x), 18) ^ rotateRight((x), 41))
#define SHA512_SIGMA0(x) (rotateRight((x), 1) ^ rotateRight((x), 8) ^ ((x) >> 7))
#define SHA512_SIGMA1(x) (rotateRight((x), 19) ^ rotateRight((x), 61) ^ ((x) >> 6))

/* One round with the working variables named in place instead of shifted:
   the caller rotates the names, so each round only updates d and h. kw is the
   round constant plus the message word. Ch(e, f, g) = g ^ (e & (f ^ g)), and
   Maj(a, b, c) = b ^ ((a ^ b) & (b ^ c)), where b ^ c is the a ^ b of the round
   before: ab receives this round's, abBefore holds the one before. */
#define SHA512_ROUND(a, b, c, d, e, f, g, h, kw, ab, abBefore)                                            \
    do {                                                                                                   \
        const uint64_t temp1 = (h) + SHA512_SUM1(e) + ((g) ^ ((e) & ((f) ^ (g)))) + (kw);                 \
        (ab) = (a) ^ (b);                                                                                  \
        (d) += temp1;                                                                                      \
        (h) = temp1 + SHA512_SUM0(a) + ((b) ^ ((ab) & (abBefore)));                                        \
    } while (0)

/* Eight rounds from t on, kw(i) giving round t + i's constant plus word; the
   two a ^ b words alternate, so x holds the last one after the eight. */
#define SHA512_EIGHT_ROUNDS(kw)                                                                            \
    do {                                                                                                   \
        SHA512_ROUND(a, b, c, d, e, f, g, h, kw(0), y, x);                                                 \
        SHA512_ROUND(h, a, b, c, d, e, f, g, kw(1), x, y);                                                 \
        SHA512_ROUND(g, h, a, b, c, d, e, f, kw(2), y, x);                                                 \
        SHA512_ROUND(f, g, h, a, b, c, d, e, kw(3), x, y);                                                 \
        SHA512_ROUND(e, f, g, h, a, b, c, d, kw(4), y, x);                                                 \
        SHA512_ROUND(d, e, f, g, h, a, b, c, kw(5), x, y);                                                 \
        SHA512_ROUND(c, d, e, f, g, h, a, b, kw(6), y, x);                                                 \
        SHA512_ROUND(b, c, d, e, f, g, h, a, kw(7), x, y);                                                 \
    } while (0)

/* The 80 rounds over the scheduled words (round constants added), added to
   the state. */
static inline void sha512Rounds(uint64_t *state, const uint64_t *kw)
{
    uint64_t a = state[0], b = state[1], c = state[2], d = state[3];
    uint64_t e = state[4], f = state[5], g = state[6], h = state[7];
    uint64_t x = b ^ c, y;
    for (int t = 0; t < 80; t += 8) {
#define SHA512_SCHEDULED(i) kw[t + (i)]
        SHA512_EIGHT_ROUNDS(SHA512_SCHEDULED);
#undef SHA512_SCHEDULED
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    state[4] += e;
    state[5] += f;
    state[6] += g;
    state[7] += h;
}

#if defined(__AVX2__)
#include <immintrin.h>

/* The AVX2 build computes the message schedule four words at a time, with
   the round constants added, before the rounds: the scalar rounds then carry
   no schedule work on their dependency chain. */

#define SHA512_ROTR4(x, n) _mm256_or_si256(_mm256_srli_epi64((x), (n)), _mm256_slli_epi64((x), 64 - (n)))

static inline __m256i sigma0x4(__m256i x)
{
    return _mm256_xor_si256(_mm256_xor_si256(SHA512_ROTR4(x, 1), SHA512_ROTR4(x, 8)), _mm256_srli_epi64(x, 7));
}

static inline __m256i sigma1x4(__m256i x)
{
    return _mm256_xor_si256(_mm256_xor_si256(SHA512_ROTR4(x, 19), SHA512_ROTR4(x, 61)), _mm256_srli_epi64(x, 6));
}

/* Words 1 to 3 of a followed by word 0 of b. */
static inline __m256i followedBy(__m256i a, __m256i b)
{
    return _mm256_alignr_epi8(_mm256_permute2x128_si256(a, b, 0x21), a, 8);
}

/* w[t..t+3] from the sixteen words before them, held as w[t-16..t-13],
   w[t-12..t-9], w[t-8..t-5] and w[t-4..t-1]. */
static inline __m256i nextFourWords(__m256i w0, __m256i w1, __m256i w2, __m256i w3)
{
    const __m256i zero = _mm256_setzero_si256();
    __m256i words = _mm256_add_epi64(_mm256_add_epi64(w0, sigma0x4(followedBy(w0, w1))), followedBy(w2, w3));
    /* sigma1 of w[t-2] and w[t-1] completes w[t] and w[t+1], sigma1 of those
       completes w[t+2] and w[t+3]. */
    words = _mm256_add_epi64(words, _mm256_blend_epi32(zero, sigma1x4(_mm256_permute4x64_epi64(w3, 0xee)), 0x0f));
    words = _mm256_add_epi64(words, _mm256_blend_epi32(zero, sigma1x4(_mm256_permute4x64_epi64(words, 0x44)), 0xf0));
    return words;
}

static void sha512Compress(void *stateWords, const unsigned char *block)
{
    uint64_t *state = (uint64_t *)stateWords;
    uint64_t kw[80] __attribute__((aligned(32)));
    /* Big-endian words: the bytes of every 64-bit lane reversed. */
    const __m256i byteSwap = _mm256_setr_epi8(7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8,
                                              7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8);
    __m256i w[4];
    for (int i = 0; i < 4; ++i) {
        w[i] = _mm256_shuffle_epi8(_mm256_loadu_si256((const __m256i *)(block + 32 * i)), byteSwap);
        _mm256_store_si256((__m256i *)(kw + 4 * i),
                           _mm256_add_epi64(w[i], _mm256_loadu_si256((const __m256i *)(roundConstants + 4 * i))));
    }
    for (int t = 16; t < 80; t += 4) {
        const __m256i next = nextFourWords(w[0], w[1], w[2], w[3]);
        w[0] = w[1];
        w[1] = w[2];
        w[2] = w[3];
        w[3] = next;
        _mm256_store_si256((__m256i *)(kw + t),
                           _mm256_add_epi64(next, _mm256_loadu_si256((const __m256i *)(roundConstants + t))));
    }

    sha512Rounds(state, kw);
    vaultbaseSecureZero(kw, sizeof kw);
    vaultbaseSecureZero(w, sizeof w);
}

#else

static void sha512Compress(void *stateWords, const unsigned char *block)
{
    uint64_t *state = (uint64_t *)stateWords;
    uint64_t w[80];
    uint64_t kw[80];
    for (int t = 0; t < 16; ++t) {
        uint64_t word = 0;
        for (int j = 0; j < 8; ++j)
            word = (word << 8) | block[8 * t + j];
        w[t] = word;
        kw[t] = word + roundConstants[t];
    }
    /* The whole message schedule first, with the round constants added: the
       rounds then carry no schedule work on their dependency chain. */
    for (int t = 16; t < 80; ++t) {
        w[t] = SHA512_SIGMA1(w[t - 2]) + w[t - 7] + SHA512_SIGMA0(w[t - 15]) + w[t - 16];
        kw[t] = w[t] + roundConstants[t];
    }

    sha512Rounds(state, kw);
    vaultbaseSecureZero(w, sizeof w);
    vaultbaseSecureZero(kw, sizeof kw);
}

#endif

void vaultbaseSha512Init(VaultbaseSha512Context *context)
{
    /* First 64 bits of the fractional parts of the square roots of the first 8 primes. */
    static const uint64_t initial[8] = {
        UINT64_C(0x6a09e667f3bcc908), UINT64_C(0xbb67ae8584caa73b),
        UINT64_C(0x3c6ef372fe94f82b), UINT64_C(0xa54ff53a5f1d36f1),
        UINT64_C(0x510e527fade682d1), UINT64_C(0x9b05688c2b3e6c1f),
        UINT64_C(0x1f83d9abfb41bd6b), UINT64_C(0x5be0cd19137e2179),
    };
    memcpy(context->state, initial, sizeof initial);
    context->length = 0;
    context->buffered = 0;
}

/* The running state of a context, for the shared buffering and padding. */
static VaultbaseBlockHash blockHash(VaultbaseSha512Context *context)
{
    const VaultbaseBlockHash hash = { context->state, context->buffer, &context->buffered, &context->length,
                                      sizeof context->buffer, sha512Compress };
    return hash;
}

void vaultbaseSha512Update(VaultbaseSha512Context *context, const void *data, size_t length)
{
    const VaultbaseBlockHash hash = blockHash(context);
    vaultbaseBlockHashUpdate(&hash, data, length);
}

void vaultbaseSha512Final(VaultbaseSha512Context *context, unsigned char digest[VAULTBASE_SHA512_DIGEST_LENGTH])
{
    const VaultbaseBlockHash hash = blockHash(context);
    vaultbaseBlockHashPad(&hash, 16, 0); /* a 128-bit big-endian bit count */
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j)
            digest[8 * i + j] = (unsigned char)(context->state[i] >> (56 - 8 * j));
    vaultbaseSecureZero(context, sizeof *context);
}

void vaultbaseSha512(const void *data, size_t length, unsigned char digest[VAULTBASE_SHA512_DIGEST_LENGTH])
{
    VaultbaseSha512Context context;
    vaultbaseSha512Init(&context);
    vaultbaseSha512Update(&context, data, length);
    vaultbaseSha512Final(&context, digest);
}
