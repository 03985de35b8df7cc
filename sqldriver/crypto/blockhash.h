/* The buffering and the final padding that MD5, SHA-1, SHA-256 and SHA-512
   share; used only inside this library. */
#ifndef VAULTBASE_BLOCKHASH_H
#define VAULTBASE_BLOCKHASH_H

#include <stddef.h>
#include <stdint.h>

/* Folds one whole block into the chaining state of the hash that owns it. */
typedef void (*VaultbaseBlockCompress)(void *state, const unsigned char *block);

/* Where a hash keeps its running state: blockLength bytes of buffer, the count
   of bytes in it, and the count of bytes hashed so far. */
typedef struct VaultbaseBlockHash {
    void *state;
    unsigned char *buffer;
    size_t *buffered;
    uint64_t *length;
    size_t blockLength;
    VaultbaseBlockCompress compress;
} VaultbaseBlockHash;

/* Takes length more bytes: compresses every block they complete and keeps the
   rest in the buffer. */
void vaultbaseBlockHashUpdate(const VaultbaseBlockHash *hash, const void *data, size_t length);

/* Appends 0x80, zeros, and the message length in bits as a field of
   lengthFieldBytes bytes (8 or 16) that closes the last block, in little-endian
   order when littleEndian is set and in big-endian order otherwise, and
   compresses what that completes. The caller wipes its context afterwards. */
void vaultbaseBlockHashPad(const VaultbaseBlockHash *hash, size_t lengthFieldBytes, int littleEndian);

#endif
