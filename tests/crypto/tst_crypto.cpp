// The page codec's primitives against published known answers and against
// libcrypto, and the page formats of "aes128cbc" and "aes256cbc".
#define OPENSSL_SUPPRESS_DEPRECATED   // RC4_set_key / RC4 serve as the reference RC4
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rc4.h>

#include <QRandomGenerator>
#include <QtTest>

#include <functional>

#include "aes.h"
#include "aescbc.h"
#include "chacha20.h"
#include "hex.h"
#include "hmac.h"
#include "md5.h"
#include "pageiv.h"
#include "pbkdf2.h"
#include "poly1305.h"
#include "rc4.h"
#include "rijndael.h"
#include "rng.h"
#include "sha1.h"
#include "sha256.h"
#include "sha512.h"

namespace {

// Reads through constData(), so an array that shares its data with a copy is not detached, and the
// pointer holds only while the array lives unchanged.
const uchar *bytes(const QByteArray &data)
{
    return reinterpret_cast<const uchar *>(data.constData());
}

// Overload resolution takes this one for each non-const array, also when the caller only reads.
// data() detaches first, so a write through the pointer cannot reach copies that shared the
// buffer: transformPage() relies on this when it starts from `out = data` and lets the library
// work in place.
uchar *bytes(QByteArray &data)
{
    return reinterpret_cast<uchar *>(data.data());
}

// Draws one number per byte from the caller's generator, so with a fixed seed both the contents
// and everything drawn afterwards repeat from run to run. Adding or dropping a call shifts all
// later data of that test. Length 0 gives an empty array and draws nothing.
QByteArray randomBytes(QRandomGenerator &random, int length)
{
    QByteArray data(length, Qt::Uninitialized);
    for (char &c : data)
        c = char(random.bounded(256));
    return data;
}

// The table path comes first and is in the list on every machine; the AES-NI path joins it when
// the library reports it as available. pageRoundTrip() depends on this order, since it takes the
// table result as the one the other path must equal.
QList<int> aesPaths()
{
    QList<int> paths { VAULTBASE_AES_TABLE };
    if (vaultbaseAesNiAvailable())
        paths << VAULTBASE_AES_NI;
    return paths;
}

// Built like aesPaths(): the portable code first, the AVX2 code only where it can run, so a
// machine without AVX2 gets fewer rows and not a failing setPath call.
QList<int> sha512Paths()
{
    QList<int> paths { VAULTBASE_SHA512_PORTABLE };
    if (vaultbaseSha512Avx2Available())
        paths << VAULTBASE_SHA512_AVX2;
    return paths;
}

const char *sha512PathName(int path)
{
    return path == VAULTBASE_SHA512_AVX2 ? "avx2" : "portable";
}

// Runs body once per path of a primitive, set with setPath; returns to the
// processor's choice (autoPath) afterwards.
void forEachPath(const QList<int> &paths, int (*setPath)(int), int autoPath, const char *(*pathName)(int),
                 const std::function<void(int)> &body)
{
    // The destructor puts the automatic choice back on each way out, including the hidden return
    // inside a failing QCOMPARE. The chosen path is state of the library and not of one call, so
    // without this a later test would run on whichever path was tried last.
    struct Guard {
        int (*setPath)(int);
        int autoPath;
        ~Guard() { setPath(autoPath); }
    } const guard { setPath, autoPath };
    for (int path : paths) {
        // setPath answers 0 when it accepts the path. A refusal fails the test here, before the
        // body could run on another path and pass under the wrong name.
        QCOMPARE(setPath(path), 0);
        body(path);
        // A QCOMPARE that fails inside the body returns from the body alone, so the loop has to
        // ask whether the test failed. Without this check the next path would run as well and the
        // message would not tell which path broke.
        if (QTest::currentTestFailed()) {
            qWarning("failed on the %s path", pathName(path));
            return;
        }
    }
}

// Returns to the processor's choice of AES path when it goes out of scope.
struct PathGuard {
    // For tests that get their path from a data row and call vaultbaseAesSetPath() themselves,
    // where forEachPath() and its own guard are not involved.
    ~PathGuard() { vaultbaseAesSetPath(VAULTBASE_AES_AUTO); }
};

void forEachAesPath(const std::function<void(int)> &body)
{
    forEachPath(aesPaths(), vaultbaseAesSetPath, VAULTBASE_AES_AUTO, vaultbaseAesPathName, body);
}

void forEachSha512Path(const std::function<void(int)> &body)
{
    forEachPath(sha512Paths(), vaultbaseSha512SetPath, VAULTBASE_SHA512_AUTO, sha512PathName, body);
}

// ---- libcrypto references --------------------------------------------------

QByteArray evpDigest(const EVP_MD *md, const QByteArray &data)
{
    // The buffer takes its size from the digest, so one helper serves MD5 (16 bytes), SHA-1 (20),
    // SHA-256 (32) and SHA-512 (64). The reported length is not needed for that reason.
    QByteArray out(EVP_MD_get_size(md), 0);
    unsigned int length = 0;
    EVP_Digest(data.constData(), size_t(data.size()), bytes(out), &length, md, nullptr);
    return out;
}

QByteArray evpHmac(const EVP_MD *md, const QByteArray &key, const QByteArray &data)
{
    QByteArray out(EVP_MD_get_size(md), 0);
    unsigned int length = 0;
    HMAC(md, key.constData(), key.size(), bytes(data), size_t(data.size()), bytes(out), &length);
    return out;
}

// One whole cipher run in a fresh context, so nothing carries over between calls. The result is as
// long as the bytes libcrypto reports for update and final together. Block ciphers need data in
// whole blocks here, because padding is turned off; ChaCha20 takes any length.
QByteArray evpCipher(const EVP_CIPHER *cipher, const QByteArray &key, const QByteArray &iv, const QByteArray &data,
                     bool encrypt)
{
    EVP_CIPHER_CTX *context = EVP_CIPHER_CTX_new();
    EVP_CipherInit_ex(context, cipher, nullptr, bytes(key), iv.isEmpty() ? nullptr : bytes(iv), encrypt ? 1 : 0);
    // Must follow the init call, which gives the context its cipher. With padding left on,
    // encryption would append a full 16-byte block to whole-block data and the result would no
    // longer line up with the library's output.
    EVP_CIPHER_CTX_set_padding(context, 0);
    // The 32 extra bytes are spare room for the update and final calls; left() cuts the array to
    // what was really written.
    QByteArray out(data.size() + 32, 0);
    int length = 0, tail = 0;
    EVP_CipherUpdate(context, bytes(out), &length, bytes(data), data.size());
    EVP_CipherFinal_ex(context, bytes(out) + length, &tail);
    EVP_CIPHER_CTX_free(context);
    return out.left(length + tail);
}

// Lengths other than 16 and 24 fall through to AES-256, so a caller has to pass 16, 24 or 32.
const EVP_CIPHER *evpAesCbc(int keyLength)
{
    return keyLength == 16 ? EVP_aes_128_cbc() : keyLength == 24 ? EVP_aes_192_cbc() : EVP_aes_256_cbc();
}

// Maps the library's hash numbers to libcrypto's; each number other than the SHA-1 and SHA-256
// ones counts as SHA-512, the same fallback as in hashOf().
const EVP_MD *evpHash(int hash)
{
    return hash == VAULTBASE_HASH_SHA1 ? EVP_sha1() : hash == VAULTBASE_HASH_SHA256 ? EVP_sha256() : EVP_sha512();
}

// Poly1305 is fetched as a provider MAC. The key is 32 bytes, r followed by s, and the tag is 16.
// The context is released before the algorithm it was made from.
QByteArray evpPoly1305(const QByteArray &key, const QByteArray &message)
{
    EVP_MAC *mac = EVP_MAC_fetch(nullptr, "POLY1305", nullptr);
    EVP_MAC_CTX *context = EVP_MAC_CTX_new(mac);
    QByteArray tag(16, 0);
    size_t length = 0;
    EVP_MAC_init(context, bytes(key), size_t(key.size()), nullptr);
    EVP_MAC_update(context, bytes(message), size_t(message.size()));
    EVP_MAC_final(context, bytes(tag), &length, size_t(tag.size()));
    EVP_MAC_CTX_free(context);
    EVP_MAC_free(mac);
    return tag;
}

// The key schedule is built anew for each call, so the keystream starts at its first byte every
// time. referenceKey() needs this for its chained RC4 passes.
QByteArray referenceRc4(const QByteArray &key, const QByteArray &data)
{
    RC4_KEY schedule;
    RC4_set_key(&schedule, key.size(), bytes(key));
    QByteArray out(data.size(), 0);
    RC4(&schedule, size_t(data.size()), bytes(data), bytes(out));
    return out;
}

// CBC with the CBC-CS2 stealing of a final partial block, built from libcrypto's
// plain CBC: D = CBC(C(m - 1) as IV, Q | zeros) replaces C(m - 1), whose first r
// bytes follow.
QByteArray referenceCbcStealing(const QByteArray &key, const QByteArray &iv, const QByteArray &plain)
{
    // For 40 bytes, whole is 32 and partial 8: plain CBC gives C(0) and C(1), D is made from C(1)
    // and the last 8 bytes, and the result is C(0), D and 8 bytes of C(1), again 40 bytes. At
    // least one full block is needed, since with fewer than 16 bytes there is no ciphertext to
    // steal from.
    const int whole = plain.size() / 16 * 16;
    const int partial = plain.size() % 16;
    const QByteArray cbc = evpCipher(evpAesCbc(key.size()), key, iv, plain.left(whole), true);
    if (partial == 0)
        return cbc;
    const QByteArray lastFull = cbc.right(16);
    // Passing the last full ciphertext block as IV is the same as continuing the chain by one
    // block. The zeros fill the part of the block that the plaintext does not reach.
    const QByteArray d
        = evpCipher(evpAesCbc(key.size()), key, lastFull, plain.right(partial) + QByteArray(16 - partial, 0), true);
    return cbc.left(whole - 16) + d + lastFull.left(partial);
}

// The page formats, written out from their definitions with libcrypto's MD5,
// SHA-256 and AES.
const QByteArray pdfPasswordPadding = QByteArray::fromHex(
    "28bf4e5e4e758a4164004e56fffa01082e2e00b6d0683e802f0ca9fe6453697a");

// Appending the whole padding and cutting to 32 covers each case at once: an empty password gives
// the padding itself, 6 bytes are followed by 26 bytes of padding, and a password of 32 bytes or
// more keeps its first 32 alone.
QByteArray referencePadded(const QByteArray &password)
{
    return (password + pdfPasswordPadding).left(32);
}

// Derives the page key from the password a second way, independent of the library: hashing alone
// for AES-256, MD5 mixed with RC4 for AES-128. keyDerivationMatchesDefinition() compares it with
// schemeKey(), and pageFormatMatchesDefinition() uses it for the expected page.
QByteArray referenceKey(int keyLength, const QByteArray &password)
{
    const QByteArray padded = referencePadded(password);
    if (keyLength == 32) {
        QByteArray digest = evpDigest(EVP_sha256(), padded);
        // With the digest of the padded password before the loop, SHA-256 is applied 4002 times in
        // all. An iteration more or less gives an unrelated key, so the bound is part of the
        // format.
        for (int i = 0; i < 4001; ++i)
            digest = evpDigest(EVP_sha256(), digest);
        return digest;
    }
    // This first digest does not depend on the password: it is MD5 over the fixed padding, applied
    // 51 times counting the one before the loop.
    QByteArray digest = evpDigest(EVP_md5(), pdfPasswordPadding);
    for (int i = 0; i < 50; ++i)
        digest = evpDigest(EVP_md5(), digest);
    QByteArray x = padded;
    // Twenty RC4 passes, each over the output of the one before. The key of pass i is the digest
    // with i XORed into every byte, so pass 0 uses the digest as it is. The XOR goes into a copy,
    // since each pass must start from the same digest.
    for (int i = 0; i < 20; ++i) {
        QByteArray rc4Key = digest;
        for (char &c : rc4Key)
            c = char(c ^ i);
        x = referenceRc4(rc4Key, x);
    }
    // The last digest covers 64 bytes, the padded password and the RC4 result made from it, and is
    // then hashed 50 more times. The 16 bytes of the final MD5 are the AES-128 key.
    digest = evpDigest(EVP_md5(), padded + x);
    for (int i = 0; i < 50; ++i)
        digest = evpDigest(EVP_md5(), digest);
    return digest;
}

// Shifts the bytes out one by one, so the order does not depend on the machine: 0x01020304 becomes
// 04 03 02 01. Used for the page number, the generator's words and the ChaCha20 counter.
QByteArray littleEndian32(quint32 value)
{
    QByteArray out(4, 0);
    for (int i = 0; i < 4; ++i)
        out[i] = char(value >> (8 * i));
    return out;
}

QByteArray referencePageIv(int page)
{
    // The addition is done unsigned so that it wraps without undefined behaviour, and the sum is
    // then read as signed: page 2147483647 starts from -2147483648, page -2 from -1 and page -1
    // from 0. The product with 40692 still fits easily in 64 bits.
    qint64 z = qint32(quint32(page) + 1u);
    QByteArray block;
    for (int k = 0; k < 4; ++k) {
        // The remainder of a negative value is negative in C++, so the modulus is added and the
        // remainder taken again, which gives 0 to 2147483398. Page 1 starts from 2, and its first
        // two words are 81384 and 3311677728 - 2147483399 = 1164194329. Page -2 starts from -1,
        // and its first word is 2147483399 - 40692 = 2147442707.
        z = ((z * 40692) % 2147483399 + 2147483399) % 2147483399;
        block += littleEndian32(quint32(z));
    }
    return evpDigest(EVP_md5(), block);
}

// Each page gets a key of its own: the database key, the page number in four bytes and four fixed
// characters, 24 or 40 bytes together. The digest is chosen by key length so that its result is
// again as long as the key, 16 bytes from MD5 or 32 from SHA-256.
QByteArray referencePageKey(const QByteArray &key, int page)
{
    const QByteArray material = key + littleEndian32(quint32(page)) + "pEnK";
    return evpDigest(key.size() == 16 ? EVP_md5() : EVP_sha256(), material);
}

// Legacy pages and pages other than 1 are plain CBC over the whole page. A current page 1 is put
// together from two encryptions, so that the header bytes 16 to 23 can stay readable.
QByteArray referenceEncryptPage(const QByteArray &key, bool legacy, int page, const QByteArray &plain)
{
    const QByteArray pageKey = referencePageKey(key, page);
    const QByteArray iv = referencePageIv(page);
    const EVP_CIPHER *cipher = evpAesCbc(pageKey.size());
    if (legacy || page != 1)
        return evpCipher(cipher, pageKey, iv, plain, true);
    // Both encryptions start from the same IV, so the bytes from 16 on form a CBC run of their own
    // that does not depend on the first block.
    const QByteArray first = evpCipher(cipher, pageKey, iv, plain.left(16), true);
    const QByteArray rest = evpCipher(cipher, pageKey, iv, plain.mid(16), true);
    // Bytes 0 to 7 come from the encrypted first block, 8 to 15 hold the ciphertext that belongs
    // at 16 to 23, then follow the plain header bytes and the rest from 24 on. For 4096 bytes that
    // is 8 + 8 + 8 + 4072. Half of the first block's ciphertext is dropped, so that block cannot
    // be decrypted from the page; firstPage() therefore puts the fixed header string there.
    return first.left(8) + rest.left(8) + plain.mid(16, 8) + rest.mid(8);
}

// ---- the library under test --------------------------------------------------

enum Algorithm {
    // knownAnswers_data() stores these values as int in its "algorithm" column and knownAnswers()
    // switches on them. checkDigest() knows Md5, Sha1 and Sha256 and takes each other value as
    // SHA-512.
    AesEncrypt, AesCbc, Md5, Sha1, Sha256, Sha512, HmacSha1, HmacSha256, HmacSha512, Pbkdf2Sha1,
    ChaCha20Block, ChaCha20, Poly1305, Rc4
};

// Runs the library's CBC on whole blocks; an empty iv stands for sixteen zero bytes, which turns
// the encryption of a single block into the bare block cipher. A rejected key gives an empty
// array, so the comparison in the calling test fails.
QByteArray aesCbc(const QByteArray &key, const QByteArray &iv, const QByteArray &data, bool encrypt)
{
    VaultbaseAesKey schedule;
    // The last argument selects the schedule, 0 for encryption and 1 for decryption; the two are
    // not interchangeable.
    if (vaultbaseAesSetKey(&schedule, bytes(key), key.size(), encrypt ? 0 : 1) != 0)
        return {};
    // The library writes the next chain value back into this buffer. It has to be a copy, so that
    // the caller's iv can serve for the following call too.
    QByteArray chain = iv.isEmpty() ? QByteArray(16, 0) : iv;
    QByteArray out(data.size(), 0);
    if (encrypt)
        vaultbaseAesCbcEncrypt(&schedule, bytes(chain), bytes(data), bytes(out), size_t(data.size() / 16));
    else
        vaultbaseAesCbcDecrypt(&schedule, bytes(chain), bytes(data), bytes(out), size_t(data.size() / 16));
    return out;
}

// One-shot hash by the library's hash number. There is no MD5 among these numbers, which is why
// checkDigest() calls vaultbaseGetMD5Binary() itself.
QByteArray hashOf(int hash, const QByteArray &data)
{
    QByteArray out(int(vaultbaseHashLength(hash)), 0);
    switch (hash) {
    case VAULTBASE_HASH_SHA1:
        vaultbaseSha1(data.constData(), size_t(data.size()), bytes(out));
        break;
    case VAULTBASE_HASH_SHA256:
        vaultbaseSha256(data.constData(), size_t(data.size()), bytes(out));
        break;
    default:
        vaultbaseSha512(data.constData(), size_t(data.size()), bytes(out));
        break;
    }
    return out;
}

QByteArray hmacOf(int hash, const QByteArray &key, const QByteArray &data)
{
    QByteArray out(int(vaultbaseHashLength(hash)), 0);
    vaultbaseHmac(hash, key.constData(), size_t(key.size()), data.constData(), size_t(data.size()), bytes(out));
    return out;
}

// The length asked for need not match the digest: a longer one makes PBKDF2 compute several
// blocks, a shorter one cuts the last block.
QByteArray pbkdf2Of(int hash, const QByteArray &password, const QByteArray &salt, int iterations, int length)
{
    QByteArray out(length, 0);
    vaultbasePbkdf2(hash, password.constData(), size_t(password.size()), salt.constData(), size_t(salt.size()),
                    unsigned(iterations), bytes(out), size_t(length));
    return out;
}

QByteArray chacha20Of(const QByteArray &key, const QByteArray &nonce, quint32 counter, const QByteArray &data)
{
    QByteArray out(data.size(), 0);
    vaultbase_chacha20_xor(bytes(key), bytes(nonce), counter, bytes(data), bytes(out), size_t(data.size()));
    return out;
}

QByteArray poly1305Of(const QByteArray &key, const QByteArray &message)
{
    QByteArray tag(16, 0);
    vaultbase_poly1305(bytes(key), bytes(message), size_t(message.size()), bytes(tag));
    return tag;
}

QByteArray rc4Of(const QByteArray &key, const QByteArray &data)
{
    QByteArray out(data.size(), 0);
    vaultbaseRC4(bytes(key), key.size(), bytes(data), data.size(), bytes(out));
    return out;
}

// Runs one block call of the Rijndael interface in a fresh CBC context. Lengths go in as bits and
// the count of processed bits comes back through `result`. The key is passed as a code from its
// length, (size - 16) / 8, so 16, 24 and 32 bytes become 0, 1 and 2. The answer of the set-up is
// not looked at here; rijndaelResults() covers it.
QByteArray rijndael(int direction, const QByteArray &key, const QByteArray &iv, const QByteArray &data,
                    int *result = nullptr)
{
    RijndaelContext context {};
    vaultbaseRijndaelInit(&context, RIJNDAEL_MODE_CBC, direction, bytes(key), (key.size() - 16) / 8,
                          iv.isEmpty() ? nullptr : bytes(iv));
    QByteArray out(data.size(), 0);
    const int bits = direction == RIJNDAEL_DIR_ENCRYPT
        ? vaultbaseRijndaelBlockEncrypt(&context, bytes(data), data.size() * 8, bytes(out))
        : vaultbaseRijndaelBlockDecrypt(&context, bytes(data), data.size() * 8, bytes(out));
    if (result)
        *result = bits;
    return out;
}

using PageFunction = int (*)(RijndaelContext *, const unsigned char *, int, int, unsigned char *, int);

// The functions of one page format side by side, so that the page tests are written once and
// choose between "aes128cbc" and "aes256cbc" by key length.
struct Scheme {
    int keyLength;
    void (*generateKey)(const unsigned char *, int, unsigned char *);
    PageFunction encrypt;
    PageFunction decrypt;
};

// Each length other than 16 selects AES-256, so callers keep to 16 and 32; there is no page format
// with a 24-byte key.
Scheme scheme(int keyLength)
{
    if (keyLength == 16)
        return { 16, vaultbaseGenerateKeyAES128, vaultbaseEncryptPageAES128, vaultbaseDecryptPageAES128 };
    return { 32, vaultbaseGenerateKeyAES256, vaultbaseEncryptPageAES256, vaultbaseDecryptPageAES256 };
}

QByteArray schemeKey(int keyLength, const QByteArray &password)
{
    QByteArray key(keyLength, 0);
    scheme(keyLength).generateKey(bytes(password), password.size(), bytes(key));
    return key;
}

// The page functions overwrite the page they are given. `out` shares its data with the argument
// until bytes() detaches it, so the caller's page stays intact and can be compared afterwards. The
// context is new for each call, so no key set up for an earlier page can hide a missing set-up.
QByteArray transformPage(int keyLength, bool encrypt, const QByteArray &key, bool legacy, int page,
                         const QByteArray &data, int *result = nullptr)
{
    RijndaelContext context {};
    QByteArray out = data;
    const Scheme s = scheme(keyLength);
    const int status = (encrypt ? s.encrypt : s.decrypt)(&context, bytes(key), legacy ? 1 : 0, page, bytes(out),
                                                           out.size());
    if (result)
        *result = status;
    return out;
}

// The explicit length keeps the closing NUL, which belongs to the 16-byte header; without it the
// array would end after 15 characters and all later offsets of firstPage() would shift.
const QByteArray headerString("SQLite format 3\0", 16);

// A page 1 as the engine writes it: header string, page size, format versions 1,
// no reserved bytes, payload fractions 64/32/32, then arbitrary content.
QByteArray firstPage(int pageSize, QRandomGenerator &random)
{
    // The size is stored in two bytes, high byte first: 4096 gives 10 00. For 65536 the first byte
    // is 0x100 & 0xff = 0 and the second is 1, so the field reads 00 01, which is how SQLite
    // writes that size. Together with the six bytes after it the header fills 24 bytes, and random
    // content starts at offset 24.
    QByteArray page = headerString;
    page += char((pageSize >> 8) & 0xff);
    page += char((pageSize >> 16) & 0xff);
    page += QByteArray::fromHex("010100402020");
    page += randomBytes(random, pageSize - page.size());
    return page;
}

// A digest of message, fed in pieces of uneven size (so the buffering is
// exercised too) and in one call, against the expected one.
void checkDigest(int algorithm, const QByteArray &message, const QByteArray &expected)
{
    QByteArray digest(expected.size(), 0);
    // After the pieces the offset stands at 1, 64, 128, 193, 320 and 1320, then the sizes start
    // over. So a 64-byte block is filled up from a rest of one byte, taken whole from a boundary,
    // left with one byte over and spanned several times in one call; the 128-byte blocks of
    // SHA-512 get a similar mix.
    const int pieces[] = { 1, 63, 64, 65, 127, 1000 };
    int offset = 0;
    VaultbaseMd5Context md5;
    VaultbaseSha1Context sha1;
    VaultbaseSha256Context sha256;
    VaultbaseSha512Context sha512;
    vaultbaseMd5Init(&md5);
    vaultbaseSha1Init(&sha1);
    vaultbaseSha256Init(&sha256);
    vaultbaseSha512Init(&sha512);
    // The loop ends by offset and not by piece. An empty message makes no update call at all, so
    // the digest then comes from init and final alone.
    for (int i = 0; offset < message.size(); ++i) {
        const int take = qMin(pieces[i % 6], message.size() - offset);
        const char *piece = message.constData() + offset;
        if (algorithm == Md5)
            vaultbaseMd5Update(&md5, piece, size_t(take));
        else if (algorithm == Sha1)
            vaultbaseSha1Update(&sha1, piece, size_t(take));
        else if (algorithm == Sha256)
            vaultbaseSha256Update(&sha256, piece, size_t(take));
        else
            vaultbaseSha512Update(&sha512, piece, size_t(take));
        offset += take;
    }
    if (algorithm == Md5)
        vaultbaseMd5Final(&md5, bytes(digest));
    else if (algorithm == Sha1)
        vaultbaseSha1Final(&sha1, bytes(digest));
    else if (algorithm == Sha256)
        vaultbaseSha256Final(&sha256, bytes(digest));
    else
        vaultbaseSha512Final(&sha512, bytes(digest));
    QCOMPARE(digest.toHex(), expected.toHex());

    // The one-shot function must agree with the pieces above. An error in the buffering fails the
    // first comparison, an error in the one-shot entry fails this one.
    QByteArray oneShot(expected.size(), 0);
    if (algorithm == Md5)
        vaultbaseGetMD5Binary(bytes(message), message.size(), bytes(oneShot));
    else
        oneShot = hashOf(algorithm == Sha1 ? VAULTBASE_HASH_SHA1
                             : algorithm == Sha256 ? VAULTBASE_HASH_SHA256 : VAULTBASE_HASH_SHA512,
                         message);
    QCOMPARE(oneShot.toHex(), expected.toHex());
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and each test once for every row
// its _data slot adds. Expected values come from published vectors or from the reference functions
// above. The AES and SHA-512 paths are chosen for the whole library, so a test that sets one has
// to return to the automatic choice for those that follow.
class TestCrypto : public QObject
{
    Q_OBJECT

private slots:
    void knownAnswers_data();
    void knownAnswers();
    void aesCbcMatchesLibcrypto_data();
    void aesCbcMatchesLibcrypto();
    void primitivesMatchLibcrypto_data();
    void primitivesMatchLibcrypto();
    void sha512BlockBoundaries_data();
    void sha512BlockBoundaries();
    void sha512PathFollowsProcessor();
    void cbcStealing_data();
    void cbcStealing();
    void rijndaelResults_data();
    void rijndaelResults();
    void chacha20CounterWraps();
    void hexDecoding_data();
    void hexDecoding();
    void pageIvFollowsGenerator_data();
    void pageIvFollowsGenerator();
    void passwordPadding_data();
    void passwordPadding();
    void keyDerivationMatchesDefinition_data();
    void keyDerivationMatchesDefinition();
    void pageFormatMatchesDefinition_data();
    void pageFormatMatchesDefinition();
    void pageRoundTrip_data();
    void pageRoundTrip();
    void implausibleHeaderDecryptsWholePage();
    void legacyPageSize_data();
    void legacyPageSize();
    void randomGeneratorTakesLock();
    void entropyFillsBuffer();
};

void TestCrypto::knownAnswers_data()
{
    QTest::addColumn<int>("algorithm");
    QTest::addColumn<QByteArray>("key");
    // Besides the CBC IV this column carries the 12-byte nonce of the ChaCha20 rows. For the block
    // cipher rows it is empty, which aesCbc() and rijndael() take as a zero or null IV.
    QTest::addColumn<QByteArray>("iv");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("parameter");   // repeat count, iterations, counter or keystream offset
    QTest::addColumn<QByteArray>("expected");

    auto hex = [](const char *text) { return QByteArray::fromHex(text); };
    const QByteArray fipsPlain = hex("00112233445566778899aabbccddeeff");
    const QByteArray spPlain = hex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
                                   "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
    const QByteArray spIv = hex("000102030405060708090a0b0c0d0e0f");

    // FIPS-197, appendix C
    QTest::newRow("FIPS-197 C.1 AES-128") << int(AesEncrypt) << hex("000102030405060708090a0b0c0d0e0f")
                                          << QByteArray() << fipsPlain << 0
                                          << hex("69c4e0d86a7b0430d8cdb78070b4c55a");
    QTest::newRow("FIPS-197 C.2 AES-192") << int(AesEncrypt)
                                          << hex("000102030405060708090a0b0c0d0e0f1011121314151617")
                                          << QByteArray() << fipsPlain << 0
                                          << hex("dda97ca4864cdfe06eaf70a0ec0d7191");
    QTest::newRow("FIPS-197 C.3 AES-256")
        << int(AesEncrypt) << hex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f")
        << QByteArray() << fipsPlain << 0 << hex("8ea2b7ca516745bfeafc49904b496089");
    // SP 800-38A, F.2
    QTest::newRow("SP 800-38A F.2.1 CBC-AES128")
        << int(AesCbc) << hex("2b7e151628aed2a6abf7158809cf4f3c") << spIv << spPlain << 0
        << hex("7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
               "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7");
    QTest::newRow("SP 800-38A F.2.3 CBC-AES192")
        << int(AesCbc) << hex("8e73b0f7da0e6452c810f32b809079e562f8ead2522c6b7b") << spIv << spPlain << 0
        << hex("4f021db243bc633d7178183a9fa071e8b4d9ada9ad7dedf4e5e738763f69145a"
               "571b242012fb7ae07fa9baac3df102e008b0e27988598881d920a9e64f5615cd");
    QTest::newRow("SP 800-38A F.2.5 CBC-AES256")
        << int(AesCbc) << hex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4") << spIv
        << spPlain << 0
        << hex("f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
               "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b");

    // RFC 1321, A.5
    const struct { const char *text; const char *digest; } md5Suite[] = {
        { "", "d41d8cd98f00b204e9800998ecf8427e" },
        { "a", "0cc175b9c0f1b6a831c399e269772661" },
        { "abc", "900150983cd24fb0d6963f7d28e17f72" },
        { "message digest", "f96b697d7cb7938d525a2f31aaf161d0" },
        { "abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b" },
        { "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f" },
        { "12345678901234567890123456789012345678901234567890123456789012345678901234567890",
          "57edf4a22be3c955ac49da2e2107b67a" },
    };
    // The row name shows at most 20 characters of the message, so the 62 and 80 byte messages do
    // not give overlong names; the cut names still differ from each other.
    for (const auto &row : md5Suite)
        QTest::addRow("RFC 1321 MD5 \"%.20s\"", row.text)
            << int(Md5) << QByteArray() << QByteArray() << QByteArray(row.text) << 1 << hex(row.digest);

    // FIPS 180-4 examples (one block, two blocks, one million times "a") and the empty message
    const QByteArray twoBlocks256("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq");
    // The 448-bit message has 56 bytes and this one 112. With the 0x80 byte and the length field
    // that makes 56 + 1 + 8 = 65 and 112 + 1 + 16 = 129, one more than the block of 64 or 128, so
    // padding has to open a second block.
    const QByteArray twoBlocks512("abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopq"
                                  "klmnopqrlmnopqrsmnopqrstnopqrstu");
    QTest::newRow("SHA-1 empty") << int(Sha1) << QByteArray() << QByteArray() << QByteArray() << 1
                                 << hex("da39a3ee5e6b4b0d3255bfef95601890afd80709");
    QTest::newRow("SHA-1 abc") << int(Sha1) << QByteArray() << QByteArray() << QByteArray("abc") << 1
                               << hex("a9993e364706816aba3e25717850c26c9cd0d89d");
    QTest::newRow("SHA-1 448 bits") << int(Sha1) << QByteArray() << QByteArray() << twoBlocks256 << 1
                                    << hex("84983e441c3bd26ebaae4aa1f95129e5e54670f1");
    // The row holds a single "a", and knownAnswers() repeats it `parameter` times, so the table
    // stays small and the million bytes exist only while the row runs.
    QTest::newRow("SHA-1 million a") << int(Sha1) << QByteArray() << QByteArray() << QByteArray("a") << 1000000
                                     << hex("34aa973cd4c4daa4f61eeb2bdbad27316534016f");
    QTest::newRow("SHA-256 empty") << int(Sha256) << QByteArray() << QByteArray() << QByteArray() << 1
                                   << hex("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    QTest::newRow("SHA-256 abc") << int(Sha256) << QByteArray() << QByteArray() << QByteArray("abc") << 1
                                 << hex("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    QTest::newRow("SHA-256 448 bits") << int(Sha256) << QByteArray() << QByteArray() << twoBlocks256 << 1
                                      << hex("248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    QTest::newRow("SHA-256 million a") << int(Sha256) << QByteArray() << QByteArray() << QByteArray("a") << 1000000
                                       << hex("cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
    QTest::newRow("SHA-512 empty") << int(Sha512) << QByteArray() << QByteArray() << QByteArray() << 1
                                   << hex("cf83e1357eefb8bdf1542850d66d8007d620e4050b5715dc83f4a921d36ce9ce"
                                          "47d0d13c5d85f2b0ff8318d2877eec2f63b931bd47417a81a538327af927da3e");
    QTest::newRow("SHA-512 abc") << int(Sha512) << QByteArray() << QByteArray() << QByteArray("abc") << 1
                                 << hex("ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a"
                                        "2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f");
    QTest::newRow("SHA-512 896 bits") << int(Sha512) << QByteArray() << QByteArray() << twoBlocks512 << 1
                                      << hex("8e959b75dae313da8cf4f72814fc143f8f7779c6eb9f7fa17299aeadb6889018"
                                             "501d289e4900f7e4331b99dec4b5433ac7d329eeb6dd26545e96e55b874be909");
    QTest::newRow("SHA-512 million a") << int(Sha512) << QByteArray() << QByteArray() << QByteArray("a") << 1000000
                                       << hex("e718483d0ce769644e2e42c7bc15b4638e1f98b13b2044285632a803afa973eb"
                                              "de0ff244877ea60a4cb0432ce577c31beb009c5c2c49aa2e4eadb217ad8cc09b");

    // RFC 2202 (HMAC-SHA-1) and RFC 4231 (HMAC-SHA-256, HMAC-SHA-512), cases 1, 2, 3 and 6
    const QByteArray hiThere("Hi There");
    const QByteArray jefe("what do ya want for nothing?");
    const QByteArray largeKeyText("Test Using Larger Than Block-Size Key - Hash Key First");
    QTest::newRow("RFC 2202 case 1") << int(HmacSha1) << QByteArray(20, '\x0b') << QByteArray() << hiThere << 0
                                     << hex("b617318655057264e28bc0b6fb378c8ef146be00");
    QTest::newRow("RFC 2202 case 2") << int(HmacSha1) << QByteArray("Jefe") << QByteArray() << jefe << 0
                                     << hex("effcdf6ae5eb2fa2d27416d5f184df9c259a7c79");
    QTest::newRow("RFC 2202 case 3") << int(HmacSha1) << QByteArray(20, '\xaa') << QByteArray()
                                     << QByteArray(50, '\xdd') << 0 << hex("125d7342b9ac11cd91a39af48aa17b4f63f175d3");
    // 80 bytes are more than the 64-byte block of SHA-1, so HMAC hashes the key first. The SHA-256
    // and SHA-512 rows of case 6 use 131 bytes, which is over the 128-byte block of SHA-512 as
    // well.
    QTest::newRow("RFC 2202 case 6") << int(HmacSha1) << QByteArray(80, '\xaa') << QByteArray() << largeKeyText << 0
                                     << hex("aa4ae5e15272d00e95705637ce8a3b55ed402112");
    QTest::newRow("RFC 4231 case 1 SHA-256")
        << int(HmacSha256) << QByteArray(20, '\x0b') << QByteArray() << hiThere << 0
        << hex("b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7");
    QTest::newRow("RFC 4231 case 2 SHA-256")
        << int(HmacSha256) << QByteArray("Jefe") << QByteArray() << jefe << 0
        << hex("5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    QTest::newRow("RFC 4231 case 3 SHA-256")
        << int(HmacSha256) << QByteArray(20, '\xaa') << QByteArray() << QByteArray(50, '\xdd') << 0
        << hex("773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe");
    QTest::newRow("RFC 4231 case 6 SHA-256")
        << int(HmacSha256) << QByteArray(131, '\xaa') << QByteArray() << largeKeyText << 0
        << hex("60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54");
    QTest::newRow("RFC 4231 case 1 SHA-512")
        << int(HmacSha512) << QByteArray(20, '\x0b') << QByteArray() << hiThere << 0
        << hex("87aa7cdea5ef619d4ff0b4241a1d6cb02379f4e2ce4ec2787ad0b30545e17cde"
               "daa833b7d6b8a702038b274eaea3f4e4be9d914eeb61f1702e696c203a126854");
    QTest::newRow("RFC 4231 case 2 SHA-512")
        << int(HmacSha512) << QByteArray("Jefe") << QByteArray() << jefe << 0
        << hex("164b7a7bfcf819e2e395fbe73b56e0a387bd64222e831fd610270cd7ea250554"
               "9758bf75c05a994a6d034f65f8f0e6fdcaeab1a34d4a6b4b636e070a38bce737");
    QTest::newRow("RFC 4231 case 3 SHA-512")
        << int(HmacSha512) << QByteArray(20, '\xaa') << QByteArray() << QByteArray(50, '\xdd') << 0
        << hex("fa73b0089d56a284efb0f0756c890be9b1b5dbdd8ee81a3655f83e33b2279d39"
               "bf3e848279a722c806b485a47e67c807b946a337bee8942674278859e13292fb");
    QTest::newRow("RFC 4231 case 6 SHA-512")
        << int(HmacSha512) << QByteArray(131, '\xaa') << QByteArray() << largeKeyText << 0
        << hex("80b24263c7c1a3ebb71493c1dd7be8b49b46d1f41b4aeec1121b013783f8f352"
               "6b56d037e05f2598bd0fd2215d6a1e5295e64f73f63f0aec8b915a985d786598");
    // cases 4 and 7 for SHA-512 too: a key of 25 counting bytes, and a key and a
    // message both longer than the block
    QByteArray countingKey;
    for (char c = 1; c <= 25; ++c)
        countingKey += c;
    QTest::newRow("RFC 4231 case 4 SHA-512")
        << int(HmacSha512) << countingKey << QByteArray() << QByteArray(50, '\xcd') << 0
        << hex("b0ba465637458c6990e5a8c5f61d4af7e576d97ff94b872de76f8050361ee3db"
               "a91ca5c11aa25eb4d679275cc5788063a5f19741120c4f2de2adebeb10a298dd");
    QTest::newRow("RFC 4231 case 7 SHA-512")
        << int(HmacSha512) << QByteArray(131, '\xaa') << QByteArray()
        << QByteArray("This is a test using a larger than block-size key and a larger than block-size data. "
                      "The key needs to be hashed before being used by the HMAC algorithm.")
        << 0
        << hex("e37b6a775dc87dbaa4dfa9f96e5e3ffddebd71f8867289865df5a32d20cdc944"
               "b6022cac3c4982b10d5eeb55c3e4de15134676fb6de0446065c97440fa8c6a58");

    // RFC 6070 (PBKDF2-HMAC-SHA1); the salt goes in the iv column
    QTest::newRow("RFC 6070 c=1") << int(Pbkdf2Sha1) << QByteArray("password") << QByteArray("salt") << QByteArray()
                                  << 1 << hex("0c60c80f961f0e71f3a9b524af6012062fe037a6");
    QTest::newRow("RFC 6070 c=2") << int(Pbkdf2Sha1) << QByteArray("password") << QByteArray("salt") << QByteArray()
                                  << 2 << hex("ea6c014dc72d6f8ccd1ed92ace1d41f0d8de8957");
    QTest::newRow("RFC 6070 c=4096") << int(Pbkdf2Sha1) << QByteArray("password") << QByteArray("salt")
                                     << QByteArray() << 4096 << hex("4b007901b765489abead49d926f721d065a429c1");
    // The 25 expected bytes are more than one SHA-1 digest of 20, so a second PBKDF2 block is
    // computed and cut to 5 bytes. knownAnswers() takes the output length from the size of this
    // column.
    QTest::newRow("RFC 6070 long") << int(Pbkdf2Sha1) << QByteArray("passwordPASSWORDpassword")
                                   << QByteArray("saltSALTsaltSALTsaltSALTsaltSALTsalt") << QByteArray() << 4096
                                   << hex("3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038");
    // The lengths are given because both texts contain a NUL, at which the plain constructor would
    // stop. The 16 expected bytes also check an output shorter than one digest.
    QTest::newRow("RFC 6070 NUL") << int(Pbkdf2Sha1) << QByteArray("pass\0word", 9) << QByteArray("sa\0lt", 5)
                                  << QByteArray() << 4096 << hex("56fa6aa75548099dcc37d7f03425e0c3");

    // RFC 8439, 2.3.2, 2.4.2, 2.5.2 and A.3
    const QByteArray rfcKey = hex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
    QTest::newRow("RFC 8439 2.3.2 block")
        << int(ChaCha20Block) << rfcKey << hex("000000090000004a00000000") << QByteArray() << 1
        << hex("10f1e7e4d13b5915500fdd1fa32071c4c7d1f4c733c068030422aa9ac3d46c4e"
               "d2826446079faa0914c2d705d98b02a2b5129cd1de164eb9cbd083e8a2503c4e");
    // The message has 114 bytes, one full keystream block of 64 and 50 bytes of the next, so the
    // counter has to advance once and the second block is used in part.
    QTest::newRow("RFC 8439 2.4.2 encryption")
        << int(ChaCha20) << rfcKey << hex("000000000000004a00000000")
        << QByteArray("Ladies and Gentlemen of the class of '99: If I could offer you only one tip for the future, "
                      "sunscreen would be it.")
        << 1
        << hex("6e2e359a2568f98041ba0728dd0d6981e97e7aec1d4360c20a27afccfd9fae0b"
               "f91b65c5524733ab8f593dabcd62b3571639d624e65152ab8f530c359f0861d8"
               "07ca0dbf500d6a6156a38e088a22b65e52bc514d16ccf806818ce91ab7793736"
               "5af90bbf74a35be6b40b8eedf2785e42874d");
    // The message has 34 bytes, so its last block holds two, and the high bit added to a block has
    // to go right behind those two bytes.
    QTest::newRow("RFC 8439 2.5.2 tag")
        << int(Poly1305) << hex("85d6be7857556d337f4452fe42d506a80103808afb0db2fd4abff6af4149f51b") << QByteArray()
        << QByteArray("Cryptographic Forum Research Group") << 0 << hex("a8061dc1305136c6c22b8baf0c0127a9");
    QTest::newRow("RFC 8439 A.3 #1 zero key")
        << int(Poly1305) << QByteArray(32, 0) << QByteArray() << QByteArray(64, 0) << 0 << QByteArray(16, 0);
    const QByteArray rTwo = hex("02") + QByteArray(31, 0);
    // Here r is 2 and s is 0. With its added high bit the block is 2^129 - 1, doubled 2^130 - 2.
    // The modulus p is 2^130 - 5, so 3 remains. Without the final reduction the tag would start
    // with fe.
    QTest::newRow("RFC 8439 A.3 #5 h wraps p")
        << int(Poly1305) << rTwo << QByteArray() << QByteArray(16, '\xff') << 0 << hex("03") + QByteArray(15, 0);
    // Here r is 2 and s is 2^128 - 1. The block gives (2^128 + 2) * 2 = 2^129 + 4, whose low 128
    // bits are 4. Adding s makes 2^128 + 3, and the carry is dropped, so the tag is 3.
    QTest::newRow("RFC 8439 A.3 #6 s carries out")
        << int(Poly1305) << hex("02") + QByteArray(15, 0) + QByteArray(16, '\xff') << QByteArray()
        << hex("02") + QByteArray(15, 0) << 0 << hex("03") + QByteArray(15, 0);
    // With r = 1 the blocks are simply added: (2^129 - 1) + (2^129 - 16) + (2^128 + 17) = 2^130 +
    // 2^128. Modulo p that is 2^128 + 5, and the tag keeps the low 128 bits, 5.
    QTest::newRow("RFC 8439 A.3 #7 carry into the top limb")
        << int(Poly1305) << hex("01") + QByteArray(31, 0) << QByteArray()
        << QByteArray(16, '\xff') + hex("f0ffffffffffffffffffffffffffffff") + hex("11") + QByteArray(15, 0) << 0
        << hex("05") + QByteArray(15, 0);
    // With r = 1 the three blocks add up to 2^130 + 2^128 - 5, which is p + 2^128. One subtraction
    // of p leaves 2^128, whose low 128 bits are zero.
    QTest::newRow("RFC 8439 A.3 #8 h equals p")
        << int(Poly1305) << hex("01") + QByteArray(31, 0) << QByteArray()
        << QByteArray(16, '\xff') + hex("fbfefefefefefefefefefefefefefefe") + QByteArray(16, '\x01') << 0
        << QByteArray(16, 0);
    // The block is 2^129 - 3, doubled 2^130 - 6, which is p - 1. It must not be reduced, and its
    // low 128 bits are 2^128 - 6, the expected fa followed by ff bytes.
    QTest::newRow("RFC 8439 A.3 #9 h just below p")
        << int(Poly1305) << rTwo << QByteArray() << hex("fdffffffffffffffffffffffffffffff") << 0
        << hex("faffffffffffffffffffffffffffffff");

    // RFC 6229: 40-bit and 128-bit keys, keystream at a few offsets
    const QByteArray key40 = hex("0102030405");
    const QByteArray key128 = hex("0102030405060708090a0b0c0d0e0f10");
    // RC4 rows have no input: `parameter` is the offset of the 16 expected keystream bytes, and
    // knownAnswers() generates everything up to their end. The row at 4080 therefore takes 4096
    // bytes.
    QTest::newRow("RFC 6229 40-bit @0") << int(Rc4) << key40 << QByteArray() << QByteArray() << 0
                                        << hex("b2396305f03dc027ccc3524a0a1118a8");
    QTest::newRow("RFC 6229 40-bit @16") << int(Rc4) << key40 << QByteArray() << QByteArray() << 16
                                         << hex("6982944f18fc82d589c403a47a0d0919");
    QTest::newRow("RFC 6229 40-bit @240") << int(Rc4) << key40 << QByteArray() << QByteArray() << 240
                                          << hex("28cb1132c96ce286421dcaadb8b69eae");
    QTest::newRow("RFC 6229 128-bit @0") << int(Rc4) << key128 << QByteArray() << QByteArray() << 0
                                         << hex("9ac7cc9a609d1ef7b2932899cde41b97");
    QTest::newRow("RFC 6229 128-bit @4080") << int(Rc4) << key128 << QByteArray() << QByteArray() << 4080
                                            << hex("ff38265c1642c1abe8d3c2fe5e572bf8");
}

// Runs one row. Rows that use AES or SHA-512 are repeated for each code path the processor offers.
// Lambda bodies return from themselves alone when a comparison fails, so their cases end right
// after the loop.
void TestCrypto::knownAnswers()
{
    QFETCH(int, algorithm);
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, iv);
    QFETCH(QByteArray, input);
    QFETCH(int, parameter);
    QFETCH(QByteArray, expected);

    switch (Algorithm(algorithm)) {
    case AesEncrypt:
    case AesCbc:
        // A single block from a zero IV is the block cipher itself.
        forEachAesPath([&](int) {
            // Each vector is checked in both directions and through both interfaces, the CBC
            // functions and the Rijndael wrapper, so a row that passes ties the two to the same
            // answer.
            QCOMPARE(aesCbc(key, iv, input, true).toHex(), expected.toHex());
            QCOMPARE(aesCbc(key, iv, expected, false).toHex(), input.toHex());
            QCOMPARE(rijndael(RIJNDAEL_DIR_ENCRYPT, key, iv, input).toHex(), expected.toHex());
            QCOMPARE(rijndael(RIJNDAEL_DIR_DECRYPT, key, iv, expected).toHex(), input.toHex());
        });
        return;
    case Md5:
    case Sha1:
    case Sha256:
        checkDigest(algorithm, input.repeated(parameter), expected);
        return;
    case Sha512:
        forEachSha512Path([&](int) { checkDigest(algorithm, input.repeated(parameter), expected); });
        return;
    case HmacSha1:
        QCOMPARE(hmacOf(VAULTBASE_HASH_SHA1, key, input).toHex(), expected.toHex());
        return;
    case HmacSha256:
        QCOMPARE(hmacOf(VAULTBASE_HASH_SHA256, key, input).toHex(), expected.toHex());
        return;
    case HmacSha512:
        forEachSha512Path([&](int) { QCOMPARE(hmacOf(VAULTBASE_HASH_SHA512, key, input).toHex(), expected.toHex()); });
        return;
    case Pbkdf2Sha1:
        QCOMPARE(pbkdf2Of(VAULTBASE_HASH_SHA1, key, iv, parameter, expected.size()).toHex(), expected.toHex());
        return;
    case ChaCha20Block: {
        QByteArray block(64, 0);
        vaultbase_chacha20_block(bytes(key), bytes(iv), quint32(parameter), bytes(block));
        QCOMPARE(block.toHex(), expected.toHex());
        return;
    }
    case ChaCha20: {
        QCOMPARE(chacha20Of(key, iv, quint32(parameter), input).toHex(), expected.toHex());
        // The cipher XORs a keystream, so the same call on the ciphertext gives the plaintext
        // back. Input and output are one buffer here, which chacha20Of() does not cover.
        QByteArray inPlace = expected;
        vaultbase_chacha20_xor(bytes(key), bytes(iv), quint32(parameter), bytes(inPlace), bytes(inPlace),
                               size_t(inPlace.size()));
        QCOMPARE(inPlace, input);
        return;
    }
    case Poly1305:
        QCOMPARE(poly1305Of(key, input).toHex(), expected.toHex());
        return;
    case Rc4:
        // Encrypting zeros yields the keystream itself; mid() skips the bytes before the offset
        // and leaves 16.
        QCOMPARE(rc4Of(key, QByteArray(parameter + 16, 0)).mid(parameter).toHex(), expected.toHex());
        return;
    }
    // Reached only by an algorithm number that none of the cases handles, so a new kind of row
    // without its case fails and does not pass unchecked.
    QFAIL("unknown algorithm");
}

void TestCrypto::aesCbcMatchesLibcrypto_data()
{
    QTest::addColumn<int>("path");
    QTest::addColumn<int>("keyLength");
    for (int path : aesPaths())
        for (int keyLength : { 16, 24, 32 })
            QTest::addRow("%s AES-%d", vaultbaseAesPathName(path), keyLength * 8) << path << keyLength;
}

void TestCrypto::aesCbcMatchesLibcrypto()
{
    QFETCH(int, path);
    QFETCH(int, keyLength);
    const PathGuard guard;
    QCOMPARE(vaultbaseAesSetPath(path), 0);
    // The seed depends on the row alone, so a failure comes back with the same keys and data,
    // while each path and key length gets data of its own.
    QRandomGenerator random(quint32(1000 + path * 100 + keyLength));
    for (int round = 0; round < 200; ++round) {
        const QByteArray key = randomBytes(random, keyLength);
        const QByteArray iv = randomBytes(random, 16);
        // up to 20 blocks, so the eight-block decryption runs and leaves remainders
        const QByteArray plain = randomBytes(random, 16 * (1 + int(random.bounded(20))));
        const QByteArray expected = evpCipher(evpAesCbc(keyLength), key, iv, plain, true);
        QCOMPARE(aesCbc(key, iv, plain, true).toHex(), expected.toHex());
        QCOMPARE(aesCbc(key, iv, expected, false).toHex(), plain.toHex());
    }

    // The chain value carries across calls, and the buffers may be the same.
    const QByteArray key = randomBytes(random, keyLength);
    const QByteArray iv = randomBytes(random, 16);
    const QByteArray plain = randomBytes(random, 16 * 11);
    VaultbaseAesKey encryptKey, decryptKey;
    vaultbaseAesSetKey(&encryptKey, bytes(key), keyLength, 0);
    vaultbaseAesSetKey(&decryptKey, bytes(key), keyLength, 1);
    QByteArray chain = iv, data = plain;
    // 3 and 8 blocks make up the 11, and the second call starts at 3 * 16 = 48. It continues
    // correctly only if the first call left its last ciphertext block in `chain`. bytes(data)
    // gives the same pointer twice, so the work is done in place.
    vaultbaseAesCbcEncrypt(&encryptKey, bytes(chain), bytes(data), bytes(data), 3);
    vaultbaseAesCbcEncrypt(&encryptKey, bytes(chain), bytes(data) + 48, bytes(data) + 48, 8);
    const QByteArray expected = evpCipher(evpAesCbc(keyLength), key, iv, plain, true);
    QCOMPARE(data.toHex(), expected.toHex());
    QCOMPARE(chain.toHex(), expected.right(16).toHex());
    // Decryption begins again from the IV. The split is now 9 and 2 blocks, with 9 * 16 = 144 as
    // offset, so the first call runs one group of eight and one block more. In place, the
    // ciphertext it leaves in `chain` must be saved before the plaintext overwrites it.
    chain = iv;
    vaultbaseAesCbcDecrypt(&decryptKey, bytes(chain), bytes(data), bytes(data), 9);
    vaultbaseAesCbcDecrypt(&decryptKey, bytes(chain), bytes(data) + 144, bytes(data) + 144, 2);
    QCOMPARE(data.toHex(), plain.toHex());
}

void TestCrypto::primitivesMatchLibcrypto_data()
{
    QTest::addColumn<QString>("primitive");
    QTest::addColumn<int>("sha512Path");
    for (const char *name : { "md5", "sha1", "sha256", "sha512", "hmac-sha1", "hmac-sha256", "hmac-sha512",
                              "pbkdf2-sha1", "pbkdf2-sha256", "pbkdf2-sha512", "chacha20", "poly1305", "rc4" }) {
        // the SHA-512 based ones once per SHA-512 path
        const bool onSha512 = QByteArray(name).endsWith("sha512");
        // Primitives without SHA-512 get one row with the automatic choice, as the path has no
        // influence on them. primitivesMatchLibcrypto() sets the path of the row in either case.
        for (int path : onSha512 ? sha512Paths() : QList<int> { VAULTBASE_SHA512_AUTO }) {
            if (onSha512)
                QTest::addRow("%s %s", name, sha512PathName(path)) << QString::fromLatin1(name) << path;
            else
                QTest::newRow(name) << QString::fromLatin1(name) << path;
        }
    }
}

void TestCrypto::primitivesMatchLibcrypto()
{
    QFETCH(QString, primitive);
    QFETCH(int, sha512Path);
    QCOMPARE(vaultbaseSha512SetPath(sha512Path), 0);
    struct Guard {
        ~Guard() { vaultbaseSha512SetPath(VAULTBASE_SHA512_AUTO); }
    } const guard;
    // The seed comes from the primitive's name and not from the path, so the portable and the AVX2
    // row of one primitive work on the same data.
    QRandomGenerator random(quint32(qHash(primitive)));
    // The suffix picks the hash for the plain, HMAC and PBKDF2 forms alike. For names such as
    // "md5" or "rc4" the value is set too but goes unused in their branches.
    const int hash = primitive.endsWith("sha1") ? VAULTBASE_HASH_SHA1
        : primitive.endsWith("sha256")          ? VAULTBASE_HASH_SHA256
                                                : VAULTBASE_HASH_SHA512;
    // The round number is the data length, so 300 rounds cover 0 to 299 bytes. The 30 PBKDF2
    // rounds reach 29, which also bounds the salt, because it is cut from the data.
    const int rounds = primitive.startsWith("pbkdf2") ? 30 : 300;
    for (int round = 0; round < rounds; ++round) {
        // every length up to 300 bytes passes block and padding boundaries
        const QByteArray data = randomBytes(random, round < 300 ? round : int(random.bounded(300)));
        // Up to 199 bytes, so over the rounds the key can be empty, shorter than the hash block or
        // longer than 64 and 128 bytes, where HMAC replaces it by its hash. Drawn for every
        // primitive, which keeps the order of random draws the same.
        const QByteArray key = randomBytes(random, int(random.bounded(200)));
        if (primitive == "md5") {
            QByteArray digest(16, 0);
            vaultbaseGetMD5Binary(bytes(data), data.size(), bytes(digest));
            QCOMPARE(digest.toHex(), evpDigest(EVP_md5(), data).toHex());
        } else if (primitive.startsWith("sha")) {
            QCOMPARE(hashOf(hash, data).toHex(), evpDigest(evpHash(hash), data).toHex());
        } else if (primitive.startsWith("hmac")) {
            QCOMPARE(hmacOf(hash, key, data).toHex(), evpHmac(evpHash(hash), key, data).toHex());
        } else if (primitive.startsWith("pbkdf2")) {
            const int iterations = 1 + int(random.bounded(40));
            // 1 to 150 bytes: with SHA-1 that is up to eight digest blocks, with SHA-512 up to
            // three (64 + 64 + 22), and the last one is cut in most cases.
            const int length = 1 + int(random.bounded(150));
            const QByteArray salt = data.left(int(random.bounded(40)));
            QByteArray expected(length, 0);
            PKCS5_PBKDF2_HMAC(key.constData(), key.size(), bytes(salt), salt.size(), iterations, evpHash(hash),
                              length, bytes(expected));
            QCOMPARE(pbkdf2Of(hash, key, salt, iterations, length).toHex(), expected.toHex());
        } else if (primitive == "chacha20") {
            const QByteArray chachaKey = randomBytes(random, 32);
            const QByteArray nonce = randomBytes(random, 12);
            // Staying below 2^30 keeps these short messages well away from the end of the counter;
            // chacha20CounterWraps() tests that point on its own.
            const quint32 counter = random.bounded(1u << 30);
            // libcrypto takes a 16-byte IV for ChaCha20, the block counter in four little-endian
            // bytes followed by the 12-byte nonce, while the library takes the two apart.
            const QByteArray expected
                = evpCipher(EVP_chacha20(), chachaKey, littleEndian32(counter) + nonce, data, true);
            QCOMPARE(chacha20Of(chachaKey, nonce, counter, data).toHex(), expected.toHex());
        } else if (primitive == "poly1305") {
            const QByteArray polyKey = randomBytes(random, 32);
            QCOMPARE(poly1305Of(polyKey, data).toHex(), evpPoly1305(polyKey, data).toHex());
        } else {
            // RC4 keys run from 1 to 256 bytes, the full range of the algorithm; the 1 in front
            // keeps an empty key out.
            const QByteArray rc4Key = randomBytes(random, 1 + int(random.bounded(256)));
            QCOMPARE(rc4Of(rc4Key, data).toHex(), referenceRc4(rc4Key, data).toHex());
        }
    }
}

void TestCrypto::sha512BlockBoundaries_data()
{
    QTest::addColumn<int>("path");
    QTest::addColumn<int>("length");
    // 111 and 112 bytes: the last length that pads within the block and the first
    // that needs another; 4036: the HMAC input of a "sqlcipher" version 4 page
    for (int path : sha512Paths())
        for (int length : { 0, 1, 111, 112, 127, 128, 129, 239, 240, 255, 256, 4036, 4096 })
            QTest::addRow("%s %d bytes", sha512PathName(path), length) << path << length;
}

void TestCrypto::sha512BlockBoundaries()
{
    QFETCH(int, path);
    QFETCH(int, length);
    // A list of one path: forEachPath() is used for setting the path, naming it on failure and
    // restoring the automatic choice, not for repeating.
    forEachPath({ path }, vaultbaseSha512SetPath, VAULTBASE_SHA512_AUTO, sha512PathName, [&](int) {
        QByteArray data(length, Qt::Uninitialized);
        // A fixed pattern and no random data. As 131 is odd, the byte values repeat only after 256
        // positions, so two neighbouring 128-byte blocks are never equal and a mixed-up block
        // changes the digest.
        for (int i = 0; i < length; ++i)
            data[i] = char(i * 131 + 7);
        checkDigest(Sha512, data, evpDigest(EVP_sha512(), data));

        const QByteArray key = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f"
                                                   "202122232425262728292a2b2c2d2e2f303132333435363738393a3b3c3d3e3f");
        const QByteArray expected = evpHmac(EVP_sha512(), key, data);
        QCOMPARE(hmacOf(VAULTBASE_HASH_SHA512, key, data).toHex(), expected.toHex());
        // As the page codec does it: a copy of a context keyed once, the message
        // in two pieces.
        VaultbaseHmacContext keyed;
        QCOMPARE(vaultbaseHmacInit(&keyed, VAULTBASE_HASH_SHA512, key.constData(), size_t(key.size())), 0);
        // The second round shows that the first worked on its copy and left `keyed` as it was, so
        // a context keyed once can serve for many messages.
        for (int round = 0; round < 2; ++round) {
            VaultbaseHmacContext context = keyed;
            QByteArray mac(VAULTBASE_SHA512_DIGEST_LENGTH, 0);
            // 4036 bytes are split into 2691 and 1345, neither a multiple of 128, so the second
            // piece meets a partly filled buffer. For lengths 0 and 1 the second update gets no
            // bytes.
            vaultbaseHmacUpdate(&context, data.constData(), size_t(length - length / 3));
            vaultbaseHmacUpdate(&context, data.constData() + length - length / 3, size_t(length / 3));
            vaultbaseHmacFinal(&context, bytes(mac));
            QCOMPARE(mac.toHex(), expected.toHex());
        }
    });
}

void TestCrypto::sha512PathFollowsProcessor()
{
#ifdef VAULTBASE_TEST_AVX_BUILD
    // The AVX2 path also needs BMI and BMI2, so a processor with AVX2 alone must report the path
    // as not available.
    const bool avx2 = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2");
#else
    const bool avx2 = false; // compiled into the AVX build only
#endif
    QCOMPARE(bool(vaultbaseSha512Avx2Available()), avx2);
    QCOMPARE(vaultbaseSha512Path(), avx2 ? int(VAULTBASE_SHA512_AVX2) : int(VAULTBASE_SHA512_PORTABLE));
    // Where the path cannot run, setting it returns -1. An unknown number such as 5 is refused the
    // same way on every machine, and the check after it shows that a refusal leaves the current
    // path in force.
    QCOMPARE(vaultbaseSha512SetPath(VAULTBASE_SHA512_AVX2), avx2 ? 0 : -1);
    QCOMPARE(vaultbaseSha512SetPath(5), -1);
    QCOMPARE(vaultbaseSha512Path(), avx2 ? int(VAULTBASE_SHA512_AVX2) : int(VAULTBASE_SHA512_PORTABLE));
    QCOMPARE(vaultbaseSha512SetPath(VAULTBASE_SHA512_PORTABLE), 0);
    QCOMPARE(vaultbaseSha512Path(), int(VAULTBASE_SHA512_PORTABLE));
    // Besides being checked itself, this hands the automatic choice back to the tests that follow.
    QCOMPARE(vaultbaseSha512SetPath(VAULTBASE_SHA512_AUTO), 0);
    QCOMPARE(vaultbaseSha512Path(), avx2 ? int(VAULTBASE_SHA512_AVX2) : int(VAULTBASE_SHA512_PORTABLE));
}

void TestCrypto::cbcStealing_data()
{
    QTest::addColumn<int>("keyLength");
    QTest::addColumn<int>("length");
    // No length is below 16, since stealing needs one full block. 16, 32 and 4080 are whole blocks
    // and take the plain CBC way, 4088 is 255 blocks and 8 bytes, and 17 and 31 are the smallest
    // and largest remainder.
    for (int keyLength : { 16, 32 })
        for (int length : { 16, 17, 24, 31, 32, 33, 47, 4096 - 8, 4096 - 16 })
            QTest::addRow("AES-%d %d bytes", keyLength * 8, length) << keyLength << length;
}

void TestCrypto::cbcStealing()
{
    QFETCH(int, keyLength);
    QFETCH(int, length);
    QRandomGenerator random(quint32(keyLength * 10000 + length));
    const QByteArray key = randomBytes(random, keyLength);
    const QByteArray iv = randomBytes(random, 16);
    const QByteArray plain = randomBytes(random, length);
    const QByteArray expected = referenceCbcStealing(key, iv, plain);
    QCOMPARE(expected.size(), length);

    forEachAesPath([&](int) {
        int bits = 0;
        QCOMPARE(rijndael(RIJNDAEL_DIR_ENCRYPT, key, iv, plain, &bits).toHex(), expected.toHex());
        // The count covers whole blocks only, although all bytes are processed: 47 bytes return 2
        // * 128 = 256 bits, and 24 bytes return 128.
        QCOMPARE(bits, length / 16 * 128);
        QCOMPARE(rijndael(RIJNDAEL_DIR_DECRYPT, key, iv, expected, &bits).toHex(), plain.toHex());
        QCOMPARE(bits, length / 16 * 128);

        // in place, and the context's IV does not advance between calls
        RijndaelContext context {};
        QCOMPARE(vaultbaseRijndaelInit(&context, RIJNDAEL_MODE_CBC, RIJNDAEL_DIR_ENCRYPT, bytes(key),
                                       (keyLength - 16) / 8, bytes(iv)),
                 0);
        // The second call must give the same ciphertext as the first. This differs from
        // vaultbaseAesCbcEncrypt(), which moves its chain value on; each page could otherwise
        // depend on the one before.
        for (int call = 0; call < 2; ++call) {
            QByteArray data = plain;
            vaultbaseRijndaelBlockEncrypt(&context, bytes(data), length * 8, bytes(data));
            QCOMPARE(data.toHex(), expected.toHex());
        }
        // The same context is set up again for the other direction, which has to replace the
        // schedule made for encryption.
        QCOMPARE(vaultbaseRijndaelInit(&context, RIJNDAEL_MODE_CBC, RIJNDAEL_DIR_DECRYPT, bytes(key),
                                       (keyLength - 16) / 8, bytes(iv)),
                 0);
        QByteArray data = expected;
        vaultbaseRijndaelBlockDecrypt(&context, bytes(data), length * 8, bytes(data));
        QCOMPARE(data.toHex(), plain.toHex());
    });

    if (length == 24) {
        // 24 bytes: D, then the first 8 bytes of C(0)
        const QByteArray c0 = evpCipher(evpAesCbc(keyLength), key, iv, plain.left(16), true);
        QCOMPARE(expected.mid(16).toHex(), c0.left(8).toHex());
    }
}

void TestCrypto::rijndaelResults_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("keyCode");
    QTest::addColumn<bool>("withKey");
    QTest::addColumn<int>("initResult");
    QTest::addColumn<int>("useDirection");   // direction of the block call
    QTest::addColumn<int>("inputBytes");     // -1: no input
    QTest::addColumn<int>("blockResult");

    // The rows fall into three groups: set-ups that are refused and make the block call answer
    // RIJNDAEL_NOT_SET_UP, set-ups that succeed but do not fit the call, and valid calls that
    // return the bits of the whole blocks, such as 48 bytes as 384 and 40 bytes as 256.
    const int enc = RIJNDAEL_DIR_ENCRYPT, dec = RIJNDAEL_DIR_DECRYPT, cbc = RIJNDAEL_MODE_CBC;
    QTest::newRow("mode 3") << 3 << enc << 0 << true << RIJNDAEL_BAD_MODE << enc << 16 << RIJNDAEL_NOT_SET_UP;
    QTest::newRow("mode -1") << -1 << enc << 0 << true << RIJNDAEL_BAD_MODE << enc << 16 << RIJNDAEL_NOT_SET_UP;
    QTest::newRow("direction 2") << cbc << 2 << 0 << true << RIJNDAEL_BAD_DIRECTION << enc << 16
                                 << RIJNDAEL_NOT_SET_UP;
    QTest::newRow("key code 3") << cbc << enc << 3 << true << RIJNDAEL_BAD_KEY_LENGTH << enc << 16
                                << RIJNDAEL_NOT_SET_UP;
    // A null key is refused with its own code; the mode, direction and key code of this row are
    // valid, so nothing else can be the cause.
    QTest::newRow("no key") << cbc << dec << 2 << false << RIJNDAEL_BAD_KEY << dec << 16 << RIJNDAEL_NOT_SET_UP;
    QTest::newRow("other direction") << cbc << enc << 0 << true << 0 << dec << 16 << RIJNDAEL_WRONG_DIRECTION;
    // ECB passes the set-up, and the refusal comes from the block call. A caller that checks the
    // set-up alone would not notice.
    QTest::newRow("ECB set up, not processed") << RIJNDAEL_MODE_ECB << enc << 0 << true << 0 << enc << 16
                                               << RIJNDAEL_BAD_MODE;
    QTest::newRow("no input") << cbc << enc << 0 << true << 0 << enc << -1 << 0;
    QTest::newRow("empty input") << cbc << dec << 1 << true << 0 << dec << 0 << 0;
    QTest::newRow("shorter than a block") << cbc << enc << 2 << true << 0 << enc << 15 << 0;
    QTest::newRow("three blocks") << cbc << dec << 2 << true << 0 << dec << 48 << 384;
    QTest::newRow("two blocks and a part") << cbc << enc << 1 << true << 0 << enc << 40 << 256;
}

void TestCrypto::rijndaelResults()
{
    QFETCH(int, mode);
    QFETCH(int, direction);
    QFETCH(int, keyCode);
    QFETCH(bool, withKey);
    QFETCH(int, initResult);
    QFETCH(int, useDirection);
    QFETCH(int, inputBytes);
    QFETCH(int, blockResult);

    // 32 bytes are enough for each key code the rows use, so the set-up reads inside the array
    // whichever length the code stands for.
    const QByteArray key(32, '\x42');
    RijndaelContext context {};
    // a context set up before keeps nothing of it after a failed set-up
    QCOMPARE(vaultbaseRijndaelInit(&context, RIJNDAEL_MODE_CBC, RIJNDAEL_DIR_ENCRYPT, bytes(key), 0, nullptr), 0);
    // The first set-up succeeded, so a context that kept its old state would go on encrypting
    // after this one is refused. Expecting RIJNDAEL_NOT_SET_UP from the block call rules that out.
    QCOMPARE(vaultbaseRijndaelInit(&context, mode, direction, withKey ? bytes(key) : nullptr, keyCode, nullptr),
             initResult);

    // For -1 the array is empty and the pointer below null; for 0 the array is empty but a pointer
    // is passed. Both must give 0.
    QByteArray input(qMax(inputBytes, 0), '\x17');
    QByteArray output(input.size(), 0);
    const uchar *in = inputBytes < 0 ? nullptr : bytes(input);
    const int result = useDirection == RIJNDAEL_DIR_ENCRYPT
        ? vaultbaseRijndaelBlockEncrypt(&context, in, input.size() * 8, bytes(output))
        : vaultbaseRijndaelBlockDecrypt(&context, in, input.size() * 8, bytes(output));
    QCOMPARE(result, blockResult);
}

void TestCrypto::chacha20CounterWraps()
{
    // The block counter runs modulo 2^32: from 0xffffffff the next block is block 0.
    const QByteArray key = QByteArray::fromHex("c0ffee") + QByteArray(29, '\x5a');
    const QByteArray nonce(12, '\x07');
    QByteArray last(64, 0), first(64, 0);
    vaultbase_chacha20_block(bytes(key), bytes(nonce), 0xffffffffu, bytes(last));
    vaultbase_chacha20_block(bytes(key), bytes(nonce), 0, bytes(first));
    // 100 zero bytes return the keystream, 64 from block 0xffffffff and 36 from block 0. A carry
    // running on into the nonce would change these 36 bytes.
    QCOMPARE(chacha20Of(key, nonce, 0xffffffffu, QByteArray(100, 0)).toHex(), (last + first.left(36)).toHex());
}

void TestCrypto::hexDecoding_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("both cases") << QByteArray("00fFaB19") << QByteArray::fromHex("00ffab19");
    QTest::newRow("odd digit dropped") << QByteArray("abc") << QByteArray::fromHex("ab");
    // The digits count as 0, 1, 0 and 0, which makes the bytes 01 and 00: bad characters do not
    // stop the conversion or shorten the result.
    QTest::newRow("other characters count as 0") << QByteArray("g1z!") << QByteArray::fromHex("0100");
    QTest::newRow("empty") << QByteArray() << QByteArray();
}

void TestCrypto::hexDecoding()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, expected);
    // One byte more than the longest possible result, filled with 0x99. The last check finds the
    // byte after the result unchanged, so the function wrote no more than the count it returned.
    QByteArray out(text.size() / 2 + 1, '\x99');
    QCOMPARE(vaultbaseConvertHex2Bin(bytes(text), text.size(), bytes(out)), expected.size());
    QCOMPARE(out.left(expected.size()).toHex(), expected.toHex());
    QCOMPARE(out.at(expected.size()), '\x99');
}

void TestCrypto::pageIvFollowsGenerator_data()
{
    QTest::addColumn<int>("page");
    // Page 52773 starts from 52774, and times 40692 that is 2147479608, just below the modulus;
    // page 52774 gives 2147520300, the first product that has to be reduced. Page 2147483398
    // starts from the modulus itself and page -1 from 0, so both give zero words. Page 2147483647
    // wraps to the smallest int.
    for (int page : { 1, 2, 3, 1000, 52773, 52774, 2147483398, 2147483647, -2, -1 })
        QTest::addRow("page %d", page) << page;
}

void TestCrypto::pageIvFollowsGenerator()
{
    QFETCH(int, page);
    QByteArray iv(16, 0);
    vaultbaseGenerateInitialVector(page, bytes(iv));
    QCOMPARE(iv.toHex(), referencePageIv(page).toHex());
}

void TestCrypto::passwordPadding_data()
{
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<QByteArray>("expected");
    const QByteArray thirtyTwo("0123456789abcdef0123456789ABCDEF");
    QTest::newRow("empty") << QByteArray() << pdfPasswordPadding;
    QTest::newRow("short") << QByteArray("secret") << QByteArray("secret") + pdfPasswordPadding.left(26);
    // One byte short of full, so exactly one byte of the padding is used; together with the row of
    // 32 bytes this pins the limit from both sides.
    QTest::newRow("31 bytes") << thirtyTwo.left(31) << thirtyTwo.left(31) + pdfPasswordPadding.left(1);
    QTest::newRow("exactly 32") << thirtyTwo << thirtyTwo;
    QTest::newRow("longer is cut") << thirtyTwo + "tail" << thirtyTwo;
}

void TestCrypto::passwordPadding()
{
    QFETCH(QByteArray, password);
    QFETCH(QByteArray, expected);
    QByteArray padded(32, 0);
    vaultbasePadPassword(bytes(password), password.size(), bytes(padded));
    QCOMPARE(padded.toHex(), expected.toHex());
}

void TestCrypto::keyDerivationMatchesDefinition_data()
{
    QTest::addColumn<int>("keyLength");
    QTest::addColumn<QByteArray>("password");
    for (int keyLength : { 16, 32 }) {
        QTest::addRow("AES-%d empty", keyLength * 8) << keyLength << QByteArray();
        QTest::addRow("AES-%d short", keyLength * 8) << keyLength << QByteArray("Tessarin settings");
        QTest::addRow("AES-%d 40 bytes", keyLength * 8) << keyLength << QByteArray(40, 'k');
    }
}

void TestCrypto::keyDerivationMatchesDefinition()
{
    QFETCH(int, keyLength);
    QFETCH(QByteArray, password);
    const QByteArray key = schemeKey(keyLength, password);
    QCOMPARE(key.toHex(), referenceKey(keyLength, password).toHex());
    // only the first 32 bytes of a password count
    QCOMPARE(schemeKey(keyLength, password + QByteArray(40, 'x')).left(keyLength) == key, password.size() >= 32);
}

void TestCrypto::pageFormatMatchesDefinition_data()
{
    QTest::addColumn<int>("keyLength");
    QTest::addColumn<bool>("legacy");
    QTest::addColumn<int>("page");
    for (int keyLength : { 16, 32 }) {
        QTest::addRow("AES-%d page 1", keyLength * 8) << keyLength << false << 1;
        QTest::addRow("AES-%d page 1 legacy", keyLength * 8) << keyLength << true << 1;
        // There is no legacy row for page 7, because the two forms differ on page 1 alone.
        QTest::addRow("AES-%d page 7", keyLength * 8) << keyLength << false << 7;
    }
}

void TestCrypto::pageFormatMatchesDefinition()
{
    QFETCH(int, keyLength);
    QFETCH(bool, legacy);
    QFETCH(int, page);
    QRandomGenerator random(quint32(keyLength + page));
    const QByteArray password("correct horse battery staple");
    const QByteArray key = schemeKey(keyLength, password);
    const QByteArray plain = page == 1 ? firstPage(4096, random) : randomBytes(random, 4096);
    // Key and page both come from the reference functions, so nothing of the library enters the
    // expected bytes. Page 1 needs firstPage(), since its current form drops part of the encrypted
    // header string.
    const QByteArray expected = referenceEncryptPage(referenceKey(keyLength, password), legacy, page, plain);
    forEachAesPath([&](int) { QCOMPARE(transformPage(keyLength, true, key, legacy, page, plain).toHex(),
                                       expected.toHex()); });
}

void TestCrypto::pageRoundTrip_data()
{
    QTest::addColumn<int>("keyLength");
    QTest::addColumn<int>("pageSize");
    QTest::addColumn<bool>("legacy");
    QTest::addColumn<int>("page");
    for (int keyLength : { 16, 32 })
        for (int pageSize : { 512, 1024, 4096, 65536 })
            for (bool legacy : { false, true })
                for (int page : { 1, 2, -2 })   // -2: page 4294967294, the engine's last
                    QTest::addRow("AES-%d %d %s page %u", keyLength * 8, pageSize, legacy ? "legacy" : "current",
                                  unsigned(page))
                        << keyLength << pageSize << legacy << page;
}

void TestCrypto::pageRoundTrip()
{
    QFETCH(int, keyLength);
    QFETCH(int, pageSize);
    QFETCH(bool, legacy);
    QFETCH(int, page);
    QRandomGenerator random(quint32(keyLength * 7 + pageSize + page));
    const QByteArray plain = page == 1 ? firstPage(pageSize, random) : randomBytes(random, pageSize);
    const QByteArray key = schemeKey(keyLength, "operator key");
    // Differs from the right password in the last letter only, which is enough for an unrelated
    // key.
    const QByteArray wrongKey = schemeKey(keyLength, "operator kez");

    QByteArray stored;
    forEachAesPath([&](int path) {
        int result = -1;
        const QByteArray encrypted = transformPage(keyLength, true, key, legacy, page, plain, &result);
        QCOMPARE(result, 0);
        // The table path is first in aesPaths(), so `stored` is filled before another path is
        // compared with it. It also serves the checks after the loop.
        if (path == VAULTBASE_AES_TABLE)
            stored = encrypted;
        QCOMPARE(encrypted, stored);   // both paths store the same bytes
        QCOMPARE(transformPage(keyLength, false, key, legacy, page, encrypted, &result), plain);
        QCOMPARE(result, 0);
    });
    // Bytes 0 to 15 and those from 24 on are changed in both forms. Bytes 16 to 23 are checked
    // apart, because the current form leaves them readable on page 1.
    QVERIFY(stored.left(16) != plain.left(16));
    QVERIFY(stored.mid(24) != plain.mid(24));
    QVERIFY(!stored.contains(headerString));
    if (page == 1 && !legacy)
        QCOMPARE(stored.mid(16, 8).toHex(), plain.mid(16, 8).toHex());   // readable without the key
    else
        QVERIFY(stored.mid(16, 8) != plain.mid(16, 8));

    int result = -1;
    // The call reports success with the wrong key too, so a caller has to judge by the content. On
    // a current page 1 the header bytes then do not decrypt to the readable ones, and bytes 0 to
    // 15 stay as stored, without the header string.
    const QByteArray wrong = transformPage(keyLength, false, wrongKey, legacy, page, stored, &result);
    QCOMPARE(result, 0);   // a wrong key is not detected here
    QVERIFY(wrong.mid(24) != plain.mid(24));
    QVERIFY(!wrong.startsWith(headerString));
    if (page == 1 && !legacy)
        QCOMPARE(wrong.left(16), stored.left(16));   // the stored bytes stay
}

void TestCrypto::implausibleHeaderDecryptsWholePage()
{
    // A page 1 whose bytes 16 to 23 are no engine header is decrypted over the
    // whole page, as any other page: so a page 1 written in the legacy form
    // reads back in the current form, while the current form read as legacy
    // does not.
    QRandomGenerator random(77);
    const QByteArray plain = firstPage(4096, random);
    const QByteArray key = schemeKey(32, "settings");
    const QByteArray legacyStored = transformPage(32, true, key, true, 1, plain);
    QCOMPARE(transformPage(32, false, key, false, 1, legacyStored), plain);
    const QByteArray currentStored = transformPage(32, true, key, false, 1, plain);
    // In the current form the first 16 bytes are halves of two different ciphertext blocks, so
    // decrypting them as one block cannot give the header string.
    QVERIFY(!transformPage(32, false, key, true, 1, currentStored).startsWith(headerString));

    // a plausible header that does not decrypt to itself keeps the stored bytes 0 to 15
    QByteArray changedHeader = currentStored;
    // Offset 20 follows the two size bytes at 16 and the two format versions at 18. The write
    // detaches this copy, so currentStored keeps its bytes for the comparison below.
    changedHeader[20] = 32;   // reserved bytes: plausible, but not what was encrypted
    const QByteArray read = transformPage(32, false, key, false, 1, changedHeader);
    QCOMPARE(read.left(16), currentStored.left(16));
}

void TestCrypto::legacyPageSize_data()
{
    QTest::addColumn<int>("legacy");
    QTest::addColumn<int>("legacyPageSize");
    QTest::addColumn<int>("imposed");
    // A size is taken over only with the legacy flag set: 1024 and 65536 come back unchanged,
    // while 1000, 256 and 0 give 0. Without the flag a valid size gives 0 as well.
    QTest::newRow("legacy 1024") << 1 << 1024 << 1024;
    QTest::newRow("legacy 65536") << 1 << 65536 << 65536;
    QTest::newRow("legacy 1000") << 1 << 1000 << 0;
    QTest::newRow("legacy 256") << 1 << 256 << 0;
    QTest::newRow("legacy 0") << 1 << 0 << 0;
    QTest::newRow("current 1024") << 0 << 1024 << 0;
}

void TestCrypto::legacyPageSize()
{
    QFETCH(int, legacy);
    QFETCH(int, legacyPageSize);
    QFETCH(int, imposed);
    QCOMPARE(vaultbaseLegacyPageSize(legacy, legacyPageSize), imposed);
}

namespace {
// Stands in for the mutex: the callbacks get its address as an untyped pointer and count their
// calls. The counters are atomic and start at 0.
struct LockCounter {
    QAtomicInt entered;
    QAtomicInt left;
    QAtomicInt held;
};
// Has to be registered together with a LockCounter as its argument, since the cast from the void
// pointer is not checked.
void enterLock(void *mutex)
{
    auto *counter = static_cast<LockCounter *>(mutex);
    counter->entered.ref();
    counter->held.ref();
}
void leaveLock(void *mutex)
{
    auto *counter = static_cast<LockCounter *>(mutex);
    counter->left.ref();
    counter->held.deref();
}
} // namespace

void TestCrypto::randomGeneratorTakesLock()
{
    LockCounter counter;
    vaultbaseRandomSetLock(enterLock, leaveLock, &counter);
    QByteArray previous;
    int calls = 0;
    for (int count : { 0, 1, 15, 48, 64, 65, 1000 }) {
        QByteArray out(count, 0);
        vaultbase_chacha20_rng(out.data(), size_t(count));
        // A request for no bytes does not count as a call, so the totals below also demand that it
        // leaves the lock alone.
        if (count == 0)
            continue;
        ++calls;
        // Shorter outputs are left out, as a single random byte is 0 once in 256 times and would
        // soon repeat earlier output. With 15 bytes or more, zeros or a repeat mean that the
        // buffer was not filled or keystream was given out twice.
        if (count >= 15) {
            QVERIFY(out != QByteArray(count, 0));
            QVERIFY(!previous.contains(out.left(15)));
        }
        previous += out;
    }
    vaultbaseRandomSetLock(nullptr, nullptr, nullptr);
    // Six requests are counted, and each must enter and leave the lock exactly once, also the one
    // for 1000 bytes, which takes many 64-byte blocks.
    QCOMPARE(counter.entered.loadRelaxed(), calls);
    QCOMPARE(counter.left.loadRelaxed(), calls);

    // with the private lock again
    QByteArray a(32, 0), b(32, 0);
    vaultbase_chacha20_rng(a.data(), 32);
    vaultbase_chacha20_rng(b.data(), 32);
    QVERIFY(a != b);
    // Still the old total: after the null callbacks the two requests above no longer reach the
    // counter.
    QCOMPARE(counter.entered.loadRelaxed(), calls);
}

void TestCrypto::entropyFillsBuffer()
{
    QByteArray a(64, 0), b(64, 0);
    // The return value is the number of bytes delivered, and it has to be the full 64. Two reads
    // must also differ from each other, and the first from the zeros it was filled with.
    QCOMPARE(vaultbase_entropy(a.data(), size_t(a.size())), size_t(64));
    QCOMPARE(vaultbase_entropy(b.data(), size_t(b.size())), size_t(64));
    QVERIFY(a != QByteArray(64, 0));
    QVERIFY(a != b);
}

// This form of main creates no application object, which is enough because no test here needs an
// event loop. The class is declared in this source file, so its moc output has to be included
// after it.
QTEST_APPLESS_MAIN(TestCrypto)
#include "tst_crypto.moc"
