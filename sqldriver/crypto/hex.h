/* Hexadecimal text to bytes. */
#ifndef VAULTBASE_HEX_H
#define VAULTBASE_HEX_H

#ifdef __cplusplus
extern "C" {
#endif

/* Decodes pairs of hexadecimal digits (either case) from length characters into
   length / 2 bytes, the first digit of a pair the high half; a final odd digit is
   dropped. A character that is not a hexadecimal digit counts as digit 0: callers
   check the text first. Returns the number of bytes written. */
int vaultbaseConvertHex2Bin(const unsigned char *hex, int length, unsigned char *output);

/* 1 when all length characters are hexadecimal digits (either case), else 0. */
int vaultbaseIsHexText(const unsigned char *text, int length);

#ifdef __cplusplus
}
#endif

#endif
