/*
 * Supplies random bytes in two layers. vaultbase_entropy asks the kernel through getrandom and
 * falls back to /dev/urandom; vaultbase_chacha20_rng seeds a ChaCha20 generator from it and serves
 * bytes out of 64-byte blocks. The generator is one process-wide state, so a draw holds a lock
 * until its last byte is copied: the pair given to vaultbaseRandomSetLock, or ownMutex when either
 * function is missing.
 */
#define _GNU_SOURCE
#include "rng.h"
#include "chacha20.h"

#include <errno.h>
#include <fcntl.h>
#include <linux/random.h>
#include <pthread.h>
#include <stdint.h>
#include <string.h>
#include <sys/ioctl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

/* The failure is reported to the caller, which fails the operation that
   needed the bytes; the process goes on. */
static int entropyFailure(void)
{
    static const char message[] = "bad /dev/urandom RNG\n";
    ssize_t written = write(STDERR_FILENO, message, sizeof message - 1);
    (void)written;
    return 0;
}

/* 1 when count bytes came from the device, else 0. */
static int readDevice(unsigned char *buffer, size_t count)
{
    int fd;
    do {
        fd = open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return entropyFailure();

    struct stat status;
    int entropyCount = 0;
    /* The path has to be a character device that answers the kernel's entropy query; the count
       itself is not used, only the success of the call. */
    if (fstat(fd, &status) != 0 || !S_ISCHR(status.st_mode) || ioctl(fd, RNDGETENTCNT, &entropyCount) != 0) {
        close(fd);
        return entropyFailure();
    }

    size_t done = 0;
    /* read may return fewer bytes than asked, so the loop goes on until count is reached; an
       interrupting signal just repeats the call. */
    while (done < count) {
        ssize_t got = read(fd, buffer + done, count - done);
        if (got < 0) {
            if (errno == EAGAIN || errno == EINTR)
                continue;
            close(fd);
            return entropyFailure();
        }
        if (got == 0) {
            close(fd);
            return entropyFailure();
        }
        done += (size_t)got;
    }
    close(fd);

    /* A buffer of nothing but zeros counts as a device failure. */
    unsigned char any = 0;
    for (size_t i = 0; i < count; ++i)
        any |= buffer[i];
    if (count > 0 && any == 0)
        return entropyFailure();
    return 1;
}

/* Gives all count bytes or none: on failure the buffer is zeroed and 0 returned, so callers
   compare the result with count. */
size_t vaultbase_entropy(void *buffer, size_t count)
{
    if (count == 0)
        return 0;
    if (getrandom(buffer, count, 0) == (ssize_t)count)
        return count;
    /* Keeps the fallback's file calls from changing the errno the caller sees. */
    const int savedErrno = errno;
    const int ok = readDevice((unsigned char *)buffer, count);
    errno = savedErrno;
    if (!ok) {
        memset(buffer, 0, count);
        return 0;
    }
    return count;
}

/* Generator state, shared by every connection of the process. */
static struct {
    unsigned char key[32];
    unsigned char nonce[12];
    unsigned char block[64];
    uint32_t counter;
    /* Unserved bytes at the end of block; 0 makes the next draw produce a new block. */
    size_t remaining;
} generator;

static pthread_mutex_t ownMutex = PTHREAD_MUTEX_INITIALIZER;
static VaultbaseLockFunction lockEnter;
static VaultbaseLockFunction lockLeave;
static void *lockMutex;

/* The three values are stored without locking, so this call belongs before the first concurrent
   draw. */
void vaultbaseRandomSetLock(VaultbaseLockFunction enter, VaultbaseLockFunction leave, void *mutex)
{
    lockEnter = enter;
    lockLeave = leave;
    lockMutex = mutex;
}

int vaultbase_chacha20_rng(void *buffer, size_t count)
{
    if (count == 0)
        return 0;
    /* Local copies make the unlock match the lock, even if vaultbaseRandomSetLock runs in between. */
    const VaultbaseLockFunction enter = lockEnter;
    const VaultbaseLockFunction leave = lockLeave;
    void *const mutex = lockMutex;
    const int external = enter != NULL && leave != NULL;
    if (external)
        enter(mutex);
    else
        pthread_mutex_lock(&ownMutex);

    unsigned char *out = (unsigned char *)buffer;
    int rc = 0;
    while (count > 0) {
        if (generator.remaining == 0) {
            if (generator.counter == 0) {
                /* First use, or 2^32 blocks since the last seed. Without
                   entropy the generator stays unseeded and the next call
                   tries again. */
                if (vaultbase_entropy(generator.key, sizeof generator.key) != sizeof generator.key
                    || vaultbase_entropy(generator.nonce, sizeof generator.nonce) != sizeof generator.nonce) {
                    /* Bytes already copied out stay; only the rest of the request is zeroed. */
                    memset(out, 0, count);
                    rc = -1;
                    break;
                }
            }
            /* Each block is the previous one XOR the next keystream block. */
            vaultbase_chacha20_xor(generator.key, generator.nonce, generator.counter, generator.block,
                                   generator.block, sizeof generator.block);
            ++generator.counter;
            generator.remaining = sizeof generator.block;
        }
        const size_t take = count < generator.remaining ? count : generator.remaining;
        /* The block is served from its front: with 54 bytes remaining, the copy starts at offset
           10. */
        memcpy(out, generator.block + sizeof generator.block - generator.remaining, take);
        generator.remaining -= take;
        out += take;
        count -= take;
    }

    if (external)
        leave(mutex);
    else
        pthread_mutex_unlock(&ownMutex);
    return rc;
}
