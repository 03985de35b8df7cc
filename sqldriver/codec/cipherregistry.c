/*
 * The registry of page-cipher schemes. A scheme's id is its position plus
 * one; the codec stores ids and calls a scheme only through its descriptor.
 * A build that leaves a scheme out puts a placeholder in its slot (name
 * "@dummy@", no operations), which the codec parameter "cipher" refuses;
 * this build contains all five.
 */
#include "vaultbasecodec_p.h"

extern const CipherSchemeDescriptor vaultbaseAES128Descriptor;
extern const CipherSchemeDescriptor vaultbaseAES256Descriptor;
extern const CipherSchemeDescriptor vaultbaseChaCha20Descriptor;
extern const CipherSchemeDescriptor vaultbaseSQLCipherDescriptor;
extern const CipherSchemeDescriptor vaultbaseRC4Descriptor;

static const CipherSchemeDescriptor vbSentinelDescriptor = { "", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 };

const CipherSchemeDescriptor *const vaultbaseCodecDescriptorTable[] = {
    &vaultbaseAES128Descriptor,
    &vaultbaseAES256Descriptor,
    &vaultbaseChaCha20Descriptor,
    &vaultbaseSQLCipherDescriptor,
    &vaultbaseRC4Descriptor,
    &vbSentinelDescriptor,
};

const CipherSchemeDescriptor *vaultbaseCipherDescriptor(int id)
{
    if (id < 1 || id > VAULTBASE_CIPHER_COUNT)
        return 0;
    const CipherSchemeDescriptor *descriptor = vaultbaseCodecDescriptorTable[id - 1];
    return descriptor->allocate != 0 ? descriptor : 0;
}

int vaultbaseCipherIdFromName(const char *name)
{
    if (name == 0)
        return 0;
    for (int id = 1; vaultbaseCodecDescriptorTable[id - 1]->name[0] != 0; ++id) {
        const CipherSchemeDescriptor *descriptor = vaultbaseCodecDescriptorTable[id - 1];
        if (descriptor->allocate != 0 && sqlite3_stricmp(descriptor->name, name) == 0)
            return id;
    }
    return 0;
}
