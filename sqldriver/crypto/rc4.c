/*
 * Builds a 256-byte permutation from the key, then keeps swapping its entries to draw one
 * keystream byte for each byte of input.
 */
#include "rc4.h"
#include "secure.h"

void vaultbaseRC4(const unsigned char *key, int keyLength, const unsigned char *input, int length,
                  unsigned char *output)
{
    /* An empty key has to stop here, as i % keyLength below would divide by zero. */
    if (key == NULL || keyLength <= 0)
        return;
    unsigned char s[256];
    for (int i = 0; i < 256; ++i)
        s[i] = (unsigned char)i;
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + s[i] + key[i % keyLength]) & 0xff;
        const unsigned char swap = s[i];
        s[i] = s[j];
        s[j] = swap;
    }
    for (int n = 0, i = 0, j = 0; n < length; ++n) {
        i = (i + 1) & 0xff;
        j = (j + s[i]) & 0xff;
        const unsigned char swap = s[i];
        s[i] = s[j];
        s[j] = swap;
        output[n] = (unsigned char)(input[n] ^ s[(s[i] + s[j]) & 0xff]);
    }
    vaultbaseSecureZero(s, sizeof s);
}
