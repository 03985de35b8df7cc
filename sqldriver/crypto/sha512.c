#include "sha512.h"
#include "blockhash.h"
#include "secure.h"
#include "sha512_internal.h"

#include <stdatomic.h>
#include <string.h>

#ifdef VAULTBASE_HAVE_SHA512_AVX2
#include <cpuid.h>
#endif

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

static atomic_int processorChecked;
static atomic_int processorHasAvx2;
static atomic_int selectedPath = ATOMIC_VAR_INIT(VAULTBASE_SHA512_AUTO);

int vaultbaseSha512Avx2Available(void)
{
    if (!atomic_load(&processorChecked)) {
        int present = 0;
#ifdef VAULTBASE_HAVE_SHA512_AVX2
        unsigned int eax = 0, ebx = 0, ecx = 0, edx = 0;
        /* Leaf 1: AVX, and XSAVE enabled by the operating system (OSXSAVE). */
        if (__get_cpuid(1, &eax, &ebx, &ecx, &edx) && (ecx & (1u << 27)) != 0 && (ecx & (1u << 28)) != 0) {
            /* XCR0: the operating system saves the XMM and YMM registers. */
            unsigned int xcr0Low = 0, xcr0High = 0;
            __asm__ __volatile__("xgetbv" : "=a"(xcr0Low), "=d"(xcr0High) : "c"(0));
            (void)xcr0High;
            /* Leaf 7: BMI1 (bit 3), AVX2 (bit 5), BMI2 (bit 8). */
            const unsigned int features = (1u << 3) | (1u << 5) | (1u << 8);
            present = (xcr0Low & 0x6u) == 0x6u && __get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx)
                && (ebx & features) == features;
        }
#endif
        /* Threads that get here at the same time store the same result. */
        atomic_store(&processorHasAvx2, present);
        atomic_store(&processorChecked, 1);
    }
    return atomic_load(&processorHasAvx2);
}

int vaultbaseSha512Path(void)
{
    const int path = atomic_load(&selectedPath);
    if (path >= 0)
        return path;
    return vaultbaseSha512Avx2Available() ? VAULTBASE_SHA512_AVX2 : VAULTBASE_SHA512_PORTABLE;
}

int vaultbaseSha512SetPath(int path)
{
    if (path != VAULTBASE_SHA512_AUTO && path != VAULTBASE_SHA512_PORTABLE && path != VAULTBASE_SHA512_AVX2)
        return -1;
    if (path == VAULTBASE_SHA512_AVX2 && !vaultbaseSha512Avx2Available())
        return -1;
    atomic_store(&selectedPath, path);
    return 0;
}

#ifdef VAULTBASE_HAVE_SHA512_AVX2
static void sha512CompressAvx2(void *stateWords, const unsigned char *block)
{
    vaultbaseSha512CompressAvx2((uint64_t *)stateWords, block, roundConstants);
}
#endif

/* The compression function of the path in force. */
static VaultbaseBlockCompress compressFunction(void)
{
#ifdef VAULTBASE_HAVE_SHA512_AVX2
    if (vaultbaseSha512Path() == VAULTBASE_SHA512_AVX2)
        return sha512CompressAvx2;
#endif
    return sha512Compress;
}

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
                                      sizeof context->buffer, compressFunction() };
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
