/* Page formats of the schemes "aes128cbc" and "aes256cbc": key derivation from
   the password and the transform of one page in place. No salt, no MAC and no
   reserved bytes: the stored bytes depend only on the password, the page number
   and the plaintext.

   Page p is AES-CBC over the whole page under the page key K(p) (MD5 or SHA-256
   of key | p little-endian | "pEnK") and the page IV of p. Page 1 in the current
   form (legacy 0) keeps its engine header bytes 16 to 23 in the clear:
     bytes 0-7    first half of the encryption of bytes 0-15 (one block),
     bytes 8-15   first 8 bytes of the encryption of bytes 16 to P - 1 (a second
                  CBC run from the same IV),
     bytes 16-23  plaintext bytes 16-23,
     bytes 24-    bytes 8 onward of that second encryption.
   Bytes 0-15 of page 1 are not recovered on reading: they become the engine's
   header string when the clear header bytes match the decrypted ones.

   The scheme operations call these with their state's key, legacy flag and AES
   context; the B-tree, the rekey flag, the supplied salt and the reserved bytes
   play no part in these two schemes. */
#ifndef VAULTBASE_AESCBC_H
#define VAULTBASE_AESCBC_H

#include "rijndael.h"

#ifdef __cplusplus
extern "C" {
#endif

#define VAULTBASE_AES128_KEY_LENGTH 16
#define VAULTBASE_AES256_KEY_LENGTH 32

/* Pads or cuts a password to 32 bytes with the password padding string of the
   PDF standard security handler (ISO 32000-1, 7.6.3.3, Algorithm 2, step a). */
void vaultbasePadPassword(const unsigned char *password, int length, unsigned char padded[32]);

/* Database keys. Key bytes however given are a password here: there is no raw
   key form. Only the first 32 bytes of a password count. */
void vaultbaseGenerateKeyAES128(const unsigned char *password, int length,
                                unsigned char key[VAULTBASE_AES128_KEY_LENGTH]);
void vaultbaseGenerateKeyAES256(const unsigned char *password, int length,
                                unsigned char key[VAULTBASE_AES256_KEY_LENGTH]);

/* CBC transform of length bytes for page `page` under the page key of `key`
   and the page IV, encrypting (encrypt 1) or decrypting (0); input and output may
   be the same buffer. The context is set up for this call only and wiped after.
   0 on success, 1 when the AES primitive reports an error. */
int vaultbaseAES128(RijndaelContext *aes, int page, int encrypt, const unsigned char *key,
                    const unsigned char *input, int length, unsigned char *output);
int vaultbaseAES256(RijndaelContext *aes, int page, int encrypt, const unsigned char *key,
                    const unsigned char *input, int length, unsigned char *output);

/* Encrypt or decrypt one page of pageSize bytes in place, in the current form
   (legacy 0) or the legacy form (page 1 encrypted whole). 0 on success, 1 when
   the AES primitive reports an error. A wrong key is not detected: the page
   decrypts to other bytes, and page 1 does not get its header string back. */
int vaultbaseEncryptPageAES128(RijndaelContext *aes, const unsigned char key[VAULTBASE_AES128_KEY_LENGTH],
                               int legacy, int page, unsigned char *data, int pageSize);
int vaultbaseDecryptPageAES128(RijndaelContext *aes, const unsigned char key[VAULTBASE_AES128_KEY_LENGTH],
                               int legacy, int page, unsigned char *data, int pageSize);
int vaultbaseEncryptPageAES256(RijndaelContext *aes, const unsigned char key[VAULTBASE_AES256_KEY_LENGTH],
                               int legacy, int page, unsigned char *data, int pageSize);
int vaultbaseDecryptPageAES256(RijndaelContext *aes, const unsigned char key[VAULTBASE_AES256_KEY_LENGTH],
                               int legacy, int page, unsigned char *data, int pageSize);

/* The page size a scheme imposes: legacyPageSize when legacy is set and it is a
   power of two from 512 to 65536, otherwise 0 (none). */
int vaultbaseLegacyPageSize(int legacy, int legacyPageSize);

#ifdef __cplusplus
}
#endif

#endif
