/* Wiping and comparing secrets. */
#ifndef VAULTBASE_SECURE_H
#define VAULTBASE_SECURE_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Overwrites n bytes with zeros; the compiler may not drop the write even when
   the memory is released or goes out of scope right after. */
void vaultbaseSecureZero(void *memory, size_t n);

/* 1 when the n bytes of a and b are equal, else 0, in time that depends only on n. */
int vaultbaseConstantTimeEqual(const void *a, const void *b, size_t n);

#ifdef __cplusplus
}
#endif

#endif
