/*
 * Converts hexadecimal text of either case to bytes and tests whether text is purely hexadecimal;
 * the conversion reads any other character as digit 0.
 */
#include "hex.h"

static int digitValue(unsigned char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return 0;
}

int vaultbaseConvertHex2Bin(const unsigned char *hex, int length, unsigned char *output)
{
    int bytes = 0;
    /* An odd last digit is dropped: "4f2" gives the single byte 0x4f. */
    for (int i = 0; i + 1 < length; i += 2)
        output[bytes++] = (unsigned char)((digitValue(hex[i]) << 4) | digitValue(hex[i + 1]));
    return bytes;
}

int vaultbaseIsHexText(const unsigned char *text, int length)
{
    for (int i = 0; i < length; ++i) {
        const unsigned char c = text[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
            return 0;
    }
    /* Empty text passes too. */
    return 1;
}
