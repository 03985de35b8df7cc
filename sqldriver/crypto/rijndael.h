/* The AES context of the page ciphers: set up once per page with a key, a
   direction and an IV, then CBC over the page with ciphertext stealing for a
   final partial block (the CBC-CS2 layout of the NIST SP 800-38A Addendum). */
#ifndef VAULTBASE_RIJNDAEL_H
#define VAULTBASE_RIJNDAEL_H

#include "aes.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Modes accepted at set-up; the block functions process only CBC. */
#define RIJNDAEL_MODE_ECB 0
#define RIJNDAEL_MODE_CBC 1
#define RIJNDAEL_MODE_CFB1 2

#define RIJNDAEL_DIR_ENCRYPT 0
#define RIJNDAEL_DIR_DECRYPT 1

/* Key length codes. */
#define RIJNDAEL_KEY16 0
#define RIJNDAEL_KEY24 1
#define RIJNDAEL_KEY32 2

#define RIJNDAEL_SUCCESS 0
#define RIJNDAEL_BAD_MODE (-1)
#define RIJNDAEL_BAD_DIRECTION (-2)
#define RIJNDAEL_BAD_KEY_LENGTH (-3)
#define RIJNDAEL_BAD_KEY (-4)
#define RIJNDAEL_NOT_SET_UP (-5)
#define RIJNDAEL_WRONG_DIRECTION (-6)

/* A context that is all zero bytes is not set up (so a zeroed allocation is a
   valid new context, and zeroing one with vaultbaseSecureZero marks it not set up). */
typedef struct RijndaelContext {
    int ready;      /* 1 once set up */
    int mode;
    int direction;
    unsigned char iv[16];
    VaultbaseAesKey schedule;
} RijndaelContext;

/* Sets up the context. keyLengthCode 0, 1 or 2 stands for 16, 24 or 32 key
   bytes; iv none means 16 zero bytes. The context is marked not set up first and
   set up only on success. Results: RIJNDAEL_SUCCESS, RIJNDAEL_BAD_MODE (mode
   outside 0 to 2), RIJNDAEL_BAD_DIRECTION, RIJNDAEL_BAD_KEY_LENGTH, RIJNDAEL_BAD_KEY
   (no key). */
int vaultbaseRijndaelInit(RijndaelContext *context, int mode, int direction, const unsigned char *key,
                          int keyLengthCode, const unsigned char *iv);

/* CBC encryption or decryption of inputLengthBits / 8 bytes from the context's
   IV (which is not advanced: every call starts from it). A length that is not a
   multiple of 16 bytes but at least 16 uses ciphertext stealing: the output has
   the input's length. input and output may be the same buffer.
   Results: the bits of whole blocks processed (0 when input is none, the length
   is not positive or shorter than one block), RIJNDAEL_NOT_SET_UP,
   RIJNDAEL_WRONG_DIRECTION (set up for the other direction) or RIJNDAEL_BAD_MODE
   (set up for a mode other than CBC). */
int vaultbaseRijndaelBlockEncrypt(RijndaelContext *context, const unsigned char *input, int inputLengthBits,
                                  unsigned char *output);
int vaultbaseRijndaelBlockDecrypt(RijndaelContext *context, const unsigned char *input, int inputLengthBits,
                                  unsigned char *output);

#ifdef __cplusplus
}
#endif

#endif
