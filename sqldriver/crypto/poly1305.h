/* Poly1305 one-time authenticator (RFC 8439, section 2.5). */
#ifndef VAULTBASE_POLY1305_H
#define VAULTBASE_POLY1305_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The 16-byte tag of length bytes under a 32-byte one-time key (r, clamped, then s). */
void vaultbase_poly1305(const unsigned char key[32], const unsigned char *message, size_t length,
                        unsigned char tag[16]);

#ifdef __cplusplus
}
#endif

#endif
