#include "rijndael.h"
#include "secure.h"

#include <string.h>

int vaultbaseRijndaelInit(RijndaelContext *context, int mode, int direction, const unsigned char *key,
                          int keyLengthCode, const unsigned char *iv)
{
    context->ready = 0;
    if (mode < RIJNDAEL_MODE_ECB || mode > RIJNDAEL_MODE_CFB1)
        return RIJNDAEL_BAD_MODE;
    if (direction != RIJNDAEL_DIR_ENCRYPT && direction != RIJNDAEL_DIR_DECRYPT)
        return RIJNDAEL_BAD_DIRECTION;
    if (keyLengthCode < RIJNDAEL_KEY16 || keyLengthCode > RIJNDAEL_KEY32)
        return RIJNDAEL_BAD_KEY_LENGTH;
    if (key == NULL)
        return RIJNDAEL_BAD_KEY;

    context->mode = mode;
    context->direction = direction;
    if (iv != NULL)
        memcpy(context->iv, iv, 16);
    else
        memset(context->iv, 0, 16);
    vaultbaseAesSetKey(&context->schedule, key, 16 + 8 * keyLengthCode, direction == RIJNDAEL_DIR_DECRYPT);
    context->ready = 1;
    return RIJNDAEL_SUCCESS;
}

/* Checks that the context is set up for direction in CBC and splits the input
   into whole blocks and the bytes after them; *blocks is 0 when there is nothing
   to process. RIJNDAEL_SUCCESS or the error. */
static int measureInput(const RijndaelContext *context, int direction, const unsigned char *input,
                        int inputLengthBits, size_t *blocks, size_t *partial)
{
    *blocks = 0;
    *partial = 0;
    if (!context->ready)
        return RIJNDAEL_NOT_SET_UP;
    if (context->direction != direction)
        return RIJNDAEL_WRONG_DIRECTION;
    if (context->mode != RIJNDAEL_MODE_CBC)
        return RIJNDAEL_BAD_MODE;
    if (input == NULL || inputLengthBits <= 0)
        return RIJNDAEL_SUCCESS;
    const size_t length = (size_t)inputLengthBits / 8;
    *blocks = length / 16;
    *partial = length % 16;
    return RIJNDAEL_SUCCESS;
}

int vaultbaseRijndaelBlockEncrypt(RijndaelContext *context, const unsigned char *input, int inputLengthBits,
                                  unsigned char *output)
{
    size_t blocks, partial;
    const int status = measureInput(context, RIJNDAEL_DIR_ENCRYPT, input, inputLengthBits, &blocks, &partial);
    if (status != RIJNDAEL_SUCCESS || blocks == 0)
        return status;

    unsigned char chain[16];
    memcpy(chain, context->iv, 16);
    if (partial == 0) {
        vaultbaseAesCbcEncrypt(&context->schedule, chain, input, output, blocks);
    } else {
        /* C(0) .. C(m - 1) as plain CBC, then D = AES(C(m - 1) XOR (Q | zeros)):
           the output is C(0) .. C(m - 2), D, and the first r bytes of C(m - 1). */
        unsigned char tail[16] = { 0 };
        memcpy(tail, input + 16 * blocks, partial);
        vaultbaseAesCbcEncrypt(&context->schedule, chain, input, output, blocks);
        unsigned char lastFull[16];
        memcpy(lastFull, chain, 16);
        vaultbaseAesCbcEncrypt(&context->schedule, chain, tail, output + 16 * (blocks - 1), 1);
        memcpy(output + 16 * blocks, lastFull, partial);
        vaultbaseSecureZero(tail, sizeof tail);
        vaultbaseSecureZero(lastFull, sizeof lastFull);
    }
    vaultbaseSecureZero(chain, sizeof chain);
    return (int)(128 * blocks);
}

int vaultbaseRijndaelBlockDecrypt(RijndaelContext *context, const unsigned char *input, int inputLengthBits,
                                  unsigned char *output)
{
    size_t blocks, partial;
    const int status = measureInput(context, RIJNDAEL_DIR_DECRYPT, input, inputLengthBits, &blocks, &partial);
    if (status != RIJNDAEL_SUCCESS || blocks == 0)
        return status;

    unsigned char chain[16];
    if (partial == 0) {
        memcpy(chain, context->iv, 16);
        vaultbaseAesCbcDecrypt(&context->schedule, chain, input, output, blocks);
        vaultbaseSecureZero(chain, sizeof chain);
        return (int)(128 * blocks);
    }

    /* The stored D sits at block m - 1, followed by r bytes of C(m - 1).
       E = AES⁻¹(D) = C(m - 1) XOR (Q | zeros), so Q = E[0, r) XOR those bytes and
       C(m - 1) = those bytes | E[r, 16). The last two blocks are resolved first,
       while C(m - 2) is still in the input. */
    const unsigned char *stolen = input + 16 * blocks;
    unsigned char decrypted[16];
    unsigned char lastCipher[16];
    unsigned char lastPlain[16];
    unsigned char tailPlain[16];

    memset(chain, 0, 16);
    vaultbaseAesCbcDecrypt(&context->schedule, chain, input + 16 * (blocks - 1), decrypted, 1);
    for (size_t i = 0; i < partial; ++i)
        tailPlain[i] = (unsigned char)(decrypted[i] ^ stolen[i]);
    memcpy(lastCipher, stolen, partial);
    memcpy(lastCipher + partial, decrypted + partial, 16 - partial);

    memcpy(chain, blocks >= 2 ? input + 16 * (blocks - 2) : context->iv, 16);
    vaultbaseAesCbcDecrypt(&context->schedule, chain, lastCipher, lastPlain, 1);

    if (blocks >= 2) {
        memcpy(chain, context->iv, 16);
        vaultbaseAesCbcDecrypt(&context->schedule, chain, input, output, blocks - 1);
    }
    memcpy(output + 16 * (blocks - 1), lastPlain, 16);
    memcpy(output + 16 * blocks, tailPlain, partial);

    vaultbaseSecureZero(decrypted, sizeof decrypted);
    vaultbaseSecureZero(lastCipher, sizeof lastCipher);
    vaultbaseSecureZero(lastPlain, sizeof lastPlain);
    vaultbaseSecureZero(tailPlain, sizeof tailPlain);
    vaultbaseSecureZero(chain, sizeof chain);
    return (int)(128 * blocks);
}
