#include "secure.h"

#include <string.h>

void vaultbaseSecureZero(void *memory, size_t n)
{
    if (memory == NULL || n == 0)
        return;
    memset(memory, 0, n);
    /* The barrier tells the compiler that the zeroed memory is read, so the
       memset above cannot be treated as a dead store. */
    __asm__ __volatile__("" : : "r"(memory) : "memory");
}

int vaultbaseConstantTimeEqual(const void *a, const void *b, size_t n)
{
    const volatile unsigned char *left = (const volatile unsigned char *)a;
    const volatile unsigned char *right = (const volatile unsigned char *)b;
    unsigned char difference = 0;
    for (size_t i = 0; i < n; ++i)
        difference |= (unsigned char)(left[i] ^ right[i]);
    return difference == 0;
}
