/*
 * The registry of page-cipher schemes. A scheme's id is its position plus
 * one; the codec stores ids and calls a scheme only through its descriptor.
 * A build that leaves a scheme out puts a placeholder in its slot (name
 * "@dummy@", no operations), which the codec parameter "cipher" refuses;
 * this build contains all five.
 */
#include "vaultbasecodec_p.h"

extern const CipherSchemeDescriptor vbAES128Descriptor;
extern const CipherSchemeDescriptor vbAES256Descriptor;
extern const CipherSchemeDescriptor vbChaCha20Descriptor;
extern const CipherSchemeDescriptor vbSQLCipherDescriptor;
extern const CipherSchemeDescriptor vbRC4Descriptor;

static const CipherSchemeDescriptor vbSentinelDescriptor = { "", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 };

const CipherSchemeDescriptor *const codecDescriptorTable[] = {
    &vbAES128Descriptor,
    &vbAES256Descriptor,
    &vbChaCha20Descriptor,
    &vbSQLCipherDescriptor,
    &vbRC4Descriptor,
    &vbSentinelDescriptor,
};

const CipherSchemeDescriptor *vaultbaseCipherDescriptor(int id)
{
    if (id < 1 || id > VAULTBASE_CIPHER_COUNT)
        return 0;
    const CipherSchemeDescriptor *descriptor = codecDescriptorTable[id - 1];
    return descriptor->allocate != 0 ? descriptor : 0;
}

int vaultbaseCipherIdFromName(const char *name)
{
    if (name == 0)
        return 0;
    for (int id = 1; codecDescriptorTable[id - 1]->name[0] != 0; ++id) {
        if (codecDescriptorTable[id - 1]->allocate != 0 && sqlite3_stricmp(codecDescriptorTable[id - 1]->name, name) == 0)
            return id;
    }
    return 0;
}
