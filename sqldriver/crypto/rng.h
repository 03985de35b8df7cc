/* The codec's random generator (ChaCha20 keystream, seeded from the operating
   system) and its entropy source. */
#ifndef VAULTBASE_RNG_H
#define VAULTBASE_RNG_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef void (*VaultbaseLockFunction)(void *mutex);

/* Sets the lock that guards the generator's process-wide state: enter(mutex) and
   leave(mutex) around every call of vaultbase_chacha20_rng. The engine
   integration sets the engine's static random-generator mutex here once, before
   the first connection opens. With enter or leave none (the initial state) the
   generator uses a private mutex of its own. */
void vaultbaseRandomSetLock(VaultbaseLockFunction enter, VaultbaseLockFunction leave, void *mutex);

/* Fills count bytes with generator output; count 0 returns at once. Seeds itself
   from vaultbase_entropy at the first use and again after 2^32 blocks. 0 on
   success; -1 when the entropy source failed: the buffer is then zeroed and must
   not be used. */
int vaultbase_chacha20_rng(void *buffer, size_t count);

/* Fills count bytes from the operating system: getrandom, else "/dev/urandom"
   (which must be a character device that answers RNDGETENTCNT). Returns count;
   when no source works it writes "bad /dev/urandom RNG" to standard error, zeroes
   the buffer and returns 0. */
size_t vaultbase_entropy(void *buffer, size_t count);

#ifdef __cplusplus
}
#endif

#endif
