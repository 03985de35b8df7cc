/*
 * Feeds a message that arrives in pieces to a hash's compress function block by block, then adds
 * the closing padding. The descriptor points into the owning hash's context, so buffer, fill count
 * and total length persist between calls. An update leaves fewer than blockLength bytes buffered,
 * which gives the padding room for its 0x80 byte; padding comes once, after the last update.
 */
#include "blockhash.h"

#include <string.h>

void vaultbaseBlockHashUpdate(const VaultbaseBlockHash *hash, const void *data, size_t length)
{
    const unsigned char *bytes = (const unsigned char *)data;
    const size_t blockLength = hash->blockLength;
    *hash->length += length;
    if (*hash->buffered > 0) {
        size_t take = blockLength - *hash->buffered;
        if (take > length)
            take = length;
        memcpy(hash->buffer + *hash->buffered, bytes, take);
        *hash->buffered += take;
        bytes += take;
        length -= take;
        if (*hash->buffered < blockLength)
            return;
        hash->compress(hash->state, hash->buffer);
        *hash->buffered = 0;
    }
    for (; length >= blockLength; bytes += blockLength, length -= blockLength)
        hash->compress(hash->state, bytes);
    if (length > 0) {
        memcpy(hash->buffer, bytes, length);
        *hash->buffered = length;
    }
}

void vaultbaseBlockHashPad(const VaultbaseBlockHash *hash, size_t lengthFieldBytes, int littleEndian)
{
    const size_t blockLength = hash->blockLength;
    const size_t lengthField = blockLength - lengthFieldBytes;
    /* The bit count as two 64-bit halves; only a 16-byte field holds the high one. */
    const uint64_t bitsLow = *hash->length << 3;
    /* The three top bits that the shift by 3 drops. */
    const uint64_t bitsHigh = *hash->length >> 61;
    unsigned char *buffer = hash->buffer;
    size_t used = *hash->buffered;

    buffer[used++] = 0x80;
    /* With 64-byte blocks and an 8-byte field, 55 buffered bytes still fit (used is 56), while 56
       need an extra block. */
    if (used > lengthField) {
        memset(buffer + used, 0, blockLength - used);
        hash->compress(hash->state, buffer);
        used = 0;
    }
    memset(buffer + used, 0, lengthField - used);
    for (size_t i = 0; i < lengthFieldBytes; ++i) {
        /* significance counts bytes from the least significant one. */
        const size_t significance = littleEndian ? i : lengthFieldBytes - 1 - i;
        const uint64_t half = significance < 8 ? bitsLow : bitsHigh;
        buffer[lengthField + i] = (unsigned char)(half >> (8 * (significance % 8)));
    }
    hash->compress(hash->state, buffer);
    *hash->buffered = 0;
}
