/*
 * Generates the ChaCha20 keystream and XORs it over data, so the same call encrypts and decrypts.
 * Key, counter and nonce are laid out once as a 16-word input state; each block is computed from a
 * copy of it, and only word 12, the counter, changes between blocks. With SSE2 on x86, runs of 256
 * bytes go through a four-block version and the rest through the single-block code, with the same
 * resulting bytes. The working states on the stack are wiped before return.
 */
#include "chacha20.h"
#include "secure.h"

/* bits must be from 1 to 31, since shifting a 32-bit value by 32 is undefined; the quarter round
   uses 16, 12, 8 and 7. */
static inline uint32_t rotateLeft(uint32_t value, int bits)
{
    return (value << bits) | (value >> (32 - bits));
}

/* Independent of the processor's byte order and of alignment: 01 02 03 04 gives 0x04030201. The
   casts come before the shifts so that a high byte of 0x80 or more is not shifted into the sign
   bit of an int. */
static inline uint32_t loadLittleEndian(const unsigned char *p)
{
    return (uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) | ((uint32_t)p[3] << 24);
}

/* The arguments are assigned and named several times, so they must be plain variables or array
   elements without side effects. Each step uses the value the step before it has just changed, so
   their order is fixed. */
#define QUARTER_ROUND(a, b, c, d)                                                                                  \
    do {                                                                                                           \
        a += b;                                                                                                    \
        d = rotateLeft(d ^ a, 16);                                                                                 \
        c += d;                                                                                                    \
        b = rotateLeft(b ^ c, 12);                                                                                 \
        a += b;                                                                                                    \
        d = rotateLeft(d ^ a, 8);                                                                                  \
        c += d;                                                                                                    \
        b = rotateLeft(b ^ c, 7);                                                                                  \
    } while (0)

/* The input state of RFC 8439, section 2.3: the constant "expand 32-byte k",
   the key, the block counter and the nonce, all little-endian words. */
static void initialState(const unsigned char key[32], const unsigned char nonce[12], uint32_t counter,
                         uint32_t input[16])
{
    input[0] = 0x61707865u;
    input[1] = 0x3320646eu;
    input[2] = 0x79622d32u;
    input[3] = 0x6b206574u;
    for (int i = 0; i < 8; ++i)
        input[4 + i] = loadLittleEndian(key + 4 * i);
    input[12] = counter;
    for (int i = 0; i < 3; ++i)
        input[13 + i] = loadLittleEndian(nonce + 4 * i);
}

static void blockOf(const uint32_t input[16], unsigned char block[64])
{
    uint32_t x[16];
    for (int i = 0; i < 16; ++i)
        x[i] = input[i];
    /* Each pass is a column round followed by a diagonal round, so ten passes make the 20 rounds. */
    for (int i = 0; i < 10; ++i) {
        QUARTER_ROUND(x[0], x[4], x[8], x[12]);
        QUARTER_ROUND(x[1], x[5], x[9], x[13]);
        QUARTER_ROUND(x[2], x[6], x[10], x[14]);
        QUARTER_ROUND(x[3], x[7], x[11], x[15]);
        QUARTER_ROUND(x[0], x[5], x[10], x[15]);
        QUARTER_ROUND(x[1], x[6], x[11], x[12]);
        QUARTER_ROUND(x[2], x[7], x[8], x[13]);
        QUARTER_ROUND(x[3], x[4], x[9], x[14]);
    }
    for (int i = 0; i < 16; ++i) {
        /* Adding the input back keeps the block one-way: the rounds alone can be run backwards,
           which would lead from the keystream to the key. */
        const uint32_t word = x[i] + input[i];
        block[4 * i] = (unsigned char)word;
        block[4 * i + 1] = (unsigned char)(word >> 8);
        block[4 * i + 2] = (unsigned char)(word >> 16);
        block[4 * i + 3] = (unsigned char)(word >> 24);
    }
    vaultbaseSecureZero(x, sizeof x);
}

void vaultbase_chacha20_block(const unsigned char key[32], const unsigned char nonce[12], uint32_t counter,
                              unsigned char block[64])
{
    uint32_t input[16];
    initialState(key, nonce, counter, input);
    blockOf(input, block);
    vaultbaseSecureZero(input, sizeof input);
}

#if defined(__SSE2__) && (defined(__x86_64__) || defined(__i386__))
#include <emmintrin.h>

/* Also the switch for the fast path: vaultbase_chacha20_xor has its four-block loop only where
   this is defined. */
#define FOUR_BLOCKS 256

/* SSE2 has no rotate for 32-bit lanes, so two shifts are combined; v is evaluated twice. */
#define ROTATE4(v, n) _mm_or_si128(_mm_slli_epi32(v, n), _mm_srli_epi32(v, 32 - (n)))
#define QUARTER_ROUND4(a, b, c, d)                                                                                 \
    do {                                                                                                           \
        a = _mm_add_epi32(a, b);                                                                                   \
        d = ROTATE4(_mm_xor_si128(d, a), 16);                                                                      \
        c = _mm_add_epi32(c, d);                                                                                   \
        b = ROTATE4(_mm_xor_si128(b, c), 12);                                                                      \
        a = _mm_add_epi32(a, b);                                                                                   \
        d = ROTATE4(_mm_xor_si128(d, a), 8);                                                                       \
        c = _mm_add_epi32(c, d);                                                                                   \
        b = ROTATE4(_mm_xor_si128(b, c), 7);                                                                       \
    } while (0)

/* Four consecutive keystream blocks from the input state's counter on (the
   counter of each lane modulo 2^32), XORed over 256 bytes. Lane j of word
   vector i holds word i of block j; the output is transposed back. */
static void xorFourBlocks(const uint32_t input[16], const unsigned char *in, unsigned char *out)
{
    __m128i s[16];
    __m128i x[16];
    for (int i = 0; i < 16; ++i)
        s[i] = _mm_set1_epi32((int)input[i]);
    /* The last argument is lane 0, so a counter of 7 gives lanes 7, 8, 9 and 10. */
    s[12] = _mm_add_epi32(s[12], _mm_set_epi32(3, 2, 1, 0));
    for (int i = 0; i < 16; ++i)
        x[i] = s[i];
    for (int i = 0; i < 10; ++i) {
        QUARTER_ROUND4(x[0], x[4], x[8], x[12]);
        QUARTER_ROUND4(x[1], x[5], x[9], x[13]);
        QUARTER_ROUND4(x[2], x[6], x[10], x[14]);
        QUARTER_ROUND4(x[3], x[7], x[11], x[15]);
        QUARTER_ROUND4(x[0], x[5], x[10], x[15]);
        QUARTER_ROUND4(x[1], x[6], x[11], x[12]);
        QUARTER_ROUND4(x[2], x[7], x[8], x[13]);
        QUARTER_ROUND4(x[3], x[4], x[9], x[14]);
    }
    /* s must still hold the starting state here, with the separate counter of each lane. */
    for (int i = 0; i < 16; ++i)
        x[i] = _mm_add_epi32(x[i], s[i]);
    /* Group g covers words 4g to 4g + 3, bytes 16g to 16g + 15 of each block. t0 and t1 interleave
       lanes 0 and 1, t2 and t3 lanes 2 and 3, so words[j] is this part of block j. */
    for (int g = 0; g < 4; ++g) {
        const __m128i t0 = _mm_unpacklo_epi32(x[4 * g], x[4 * g + 1]);
        const __m128i t1 = _mm_unpacklo_epi32(x[4 * g + 2], x[4 * g + 3]);
        const __m128i t2 = _mm_unpackhi_epi32(x[4 * g], x[4 * g + 1]);
        const __m128i t3 = _mm_unpackhi_epi32(x[4 * g + 2], x[4 * g + 3]);
        const __m128i words[4] = { _mm_unpacklo_epi64(t0, t1), _mm_unpackhi_epi64(t0, t1),
                                   _mm_unpacklo_epi64(t2, t3), _mm_unpackhi_epi64(t2, t3) };
        for (int j = 0; j < 4; ++j) {
            /* Block 2, group 3 lands at 128 + 48 = 176. Each 16 bytes are loaded before they are
               stored, which keeps in-place use correct. */
            const size_t offset = (size_t)(64 * j + 16 * g);
            const __m128i data = _mm_loadu_si128((const __m128i *)(const void *)(in + offset));
            _mm_storeu_si128((__m128i *)(void *)(out + offset), _mm_xor_si128(data, words[j]));
        }
    }
    vaultbaseSecureZero(s, sizeof s);
    vaultbaseSecureZero(x, sizeof x);
}
#endif

void vaultbase_chacha20_xor(const unsigned char key[32], const unsigned char nonce[12], uint32_t counter,
                            const unsigned char *input, unsigned char *output, size_t length)
{
    uint32_t state[16];
    unsigned char keystream[64];
    initialState(key, nonce, counter, state);
#ifdef FOUR_BLOCKS
    /* A length of 300 takes one pass here and leaves 44 bytes for the loop below, which continues
       at counter + 4. */
    while (length >= FOUR_BLOCKS) {
        xorFourBlocks(state, input, output);
        state[12] += 4;
        input += FOUR_BLOCKS;
        output += FOUR_BLOCKS;
        length -= FOUR_BLOCKS;
    }
#endif
    while (length > 0) {
        blockOf(state, keystream);
        /* The unused end of a partial block is dropped and not kept for a later call, so a message
           split over several calls must be cut at multiples of 64 bytes, with the counter advanced
           to match. */
        const size_t take = length < 64 ? length : 64;
        for (size_t i = 0; i < take; ++i)
            output[i] = (unsigned char)(input[i] ^ keystream[i]);
        input += take;
        output += take;
        length -= take;
        ++state[12];
    }
    vaultbaseSecureZero(state, sizeof state);
    vaultbaseSecureZero(keystream, sizeof keystream);
}
