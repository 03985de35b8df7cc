/*
 * The codec's file layer: a VFS shim over the engine's default VFS. Its read
 * and write methods decrypt and encrypt the pages of a main database file
 * that has a codec, of that file's rollback journal and, in the legacy WAL
 * form, of its write-ahead log; everything else is forwarded unchanged.
 * Before a main database file is first locked, tested for a hot journal,
 * written or truncated, its key is checked against page 1 (or a left-behind
 * journal's image of it): a file the key does not open is left exactly as it
 * is. A WAL left behind is read in the form its first frame shows.
 */
#include "vaultbasecodec_p.h"

#include "secure.h"

#include <stdint.h>
#include <string.h>

#define ROUND8(n) (((n) + 7) & ~(size_t)7)

/* The registered shims: the one over the default VFS that initialisation
 * creates, and any made with vaultbase_vfs_create afterwards. Changed only
 * when a shim is created or shut down, under the engine's static main mutex. */
static ShimVfs *shims;

static uint32_t bigEndian32(const unsigned char *bytes)
{
    return ((uint32_t)bytes[0] << 24) | ((uint32_t)bytes[1] << 16) | ((uint32_t)bytes[2] << 8) | bytes[3];
}

extern const sqlite3_io_methods vaultbaseIoMethodsGlobal;

static sqlite3_vfs *underlyingVfs(sqlite3_vfs *vfs)
{
    return (sqlite3_vfs *)vfs->pAppData;
}

static sqlite3_file *under(sqlite3_file *file)
{
    return ((ShimFile *)file)->underlying;
}

static int isMainDatabase(const ShimFile *file)
{
    return (file->openFlags & SQLITE_OPEN_MAIN_DB) != 0;
}

/* The codec of the main database file a journal or WAL belongs to, when it
 * encrypts. */
static Codec *owningCodec(const ShimFile *file)
{
    if (file->mainFile == 0 || file->mainFile->codec == 0 || !file->mainFile->codec->encrypted)
        return 0;
    return file->mainFile->codec;
}

ShimFile *vaultbaseFindDbMainFileName(const char *fileName)
{
    ShimFile *found = 0;
    if (fileName == 0)
        return 0;
    for (ShimVfs *shim = shims; shim != 0 && found == 0; shim = shim->next) {
        sqlite3_mutex_enter(shim->mutex);
        for (ShimFile *file = shim->mainFiles; file != 0; file = file->nextMainFile) {
            if (file->fileName == fileName) {
                found = file;
                break;
            }
        }
        sqlite3_mutex_leave(shim->mutex);
    }
    return found;
}

/* ---- Key check ------------------------------------------------------------- */

static const unsigned char databaseMagic[16] = "SQLite format 3";
static const unsigned char journalMagic[8] = { 0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7 };

/* Bytes 16 to 23 of the engine's header: a page size that is a power of two
 * from 512 to 65536 (1 standing for 65536) and the fixed payload fractions. */
static int plausibleHeader(const unsigned char *page)
{
    const unsigned size = page[16] == 0 && page[17] == 1 ? 65536u : (unsigned)page[16] << 8 | page[17];
    return size >= 512 && size <= 65536 && (size & (size - 1)) == 0 && page[21] == 64 && page[22] == 32
        && page[23] == 32;
}

/* Whether the codec's read cipher turns the stored image of page 1 into the
 * engine's page 1: its header string and a plausible header after it (a
 * scheme that leaves a page it cannot decrypt partly as stored, such as a
 * plain page under an AES key, keeps the header string). The image is
 * decrypted in the codec's page buffer and wiped there afterwards; no error
 * state is entered. */
static int opensPageOne(Codec *codec, sqlite3_file *source, sqlite3_int64 offset, int pageSize)
{
    unsigned char *page = codec->pageBuffer + VAULTBASE_PAGE_BUFFER_OFFSET;
    const CipherSchemeDescriptor *scheme = vaultbaseCipherDescriptor(codec->readCipherId);
    if (scheme == 0 || codec->readCipher == 0)
        return 0;
    if (source->pMethods->xRead(source, page, pageSize, offset) != SQLITE_OK)
        return 0;
    const int reserved = codec->readReserved >= 0 ? codec->readReserved : codec->reserved;
    const int rc = scheme->decryptPage(codec->readCipher, 1, page, pageSize, reserved, codec->hmacCheck);
    const int opens = rc == SQLITE_OK && memcmp(page, databaseMagic, sizeof databaseMagic) == 0 && plausibleHeader(page);
    vaultbaseSecureZero(page, (size_t)pageSize);
    return opens;
}

/* The rollback journal beside a main database file, opened read-only when
 * it exists (0 otherwise). Its name follows the file record in the same
 * block, as the underlying file may keep a pointer to it until it is closed;
 * closeJournal closes and releases both. */
static sqlite3_file *openJournal(ShimFile *file)
{
    sqlite3_vfs *vfs = underlyingVfs(&file->vfs->base);
    const size_t nameLength = strlen(file->fileName);
    const size_t recordSize = ROUND8((size_t)vfs->szOsFile);
    /* Room for the name, "-journal" and the two zero bytes that end the
     * engine's file names. */
    const size_t blockSize = recordSize + nameLength + 16;
    sqlite3_file *journal = (sqlite3_file *)sqlite3_malloc64((sqlite3_uint64)blockSize);
    if (journal == 0)
        return 0;
    memset(journal, 0, blockSize);
    char *name = (char *)journal + recordSize;
    memcpy(name, file->fileName, nameLength);
    memcpy(name + nameLength, "-journal", 8);
    int exists = 0;
    int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_MAIN_JOURNAL;
    if (vfs->xAccess(vfs, name, SQLITE_ACCESS_EXISTS, &exists) != SQLITE_OK || !exists
        || vfs->xOpen(vfs, name, journal, flags, &flags) != SQLITE_OK) {
        if (journal->pMethods != 0)
            journal->pMethods->xClose(journal);
        sqlite3_free(journal);
        return 0;
    }
    return journal;
}

static void closeJournal(sqlite3_file *journal)
{
    journal->pMethods->xClose(journal);
    sqlite3_free(journal);
}

/* Where the image of page 1 starts in a rollback journal left behind by a
 * transaction that did not finish, or -1. The journal's segments are walked
 * as the engine plays them back: a header at a sector boundary, then its
 * records; a header without the magic ends the list. *pageSize 0 takes the
 * page size of the journal's first header (and returns it). */
static sqlite3_int64 journalPageOneOffset(sqlite3_file *journal, int *pageSize)
{
    sqlite3_int64 size = 0;
    sqlite3_int64 offset = 0;
    if (journal->pMethods->xFileSize(journal, &size) != SQLITE_OK)
        return -1;
    while (offset + 28 <= size) {
        unsigned char header[28];
        if (journal->pMethods->xRead(journal, header, 28, offset) != SQLITE_OK
            || memcmp(header, journalMagic, sizeof journalMagic) != 0)
            break;
        uint32_t records = bigEndian32(header + 8);
        const uint32_t sectorSize = bigEndian32(header + 20);
        const uint32_t headerPageSize = bigEndian32(header + 24);
        if (*pageSize == 0 && headerPageSize >= 512 && headerPageSize <= VAULTBASE_MAX_PAGE_SIZE
            && (headerPageSize & (headerPageSize - 1)) == 0)
            *pageSize = (int)headerPageSize;
        if (headerPageSize != (uint32_t)*pageSize || sectorSize < 32 || sectorSize > 65536
            || (sectorSize & (sectorSize - 1)) != 0)
            break;
        const sqlite3_int64 recordSize = (sqlite3_int64)*pageSize + 8;
        sqlite3_int64 record = offset + sectorSize;
        if (records == 0xffffffffu)
            records = (uint32_t)((size - record) / recordSize);
        for (uint32_t i = 0; i < records && record + recordSize <= size; ++i, record += recordSize) {
            unsigned char number[4];
            if (journal->pMethods->xRead(journal, number, 4, record) != SQLITE_OK)
                return -1;
            if (bigEndian32(number) == 1)
                return record + 4;
        }
        offset = (record + sectorSize - 1) / sectorSize * sectorSize;
    }
    return -1;
}

/* The image of page 1 in a journal left behind decides the key, as it is
 * what a rollback writes back: it was written under the database's committed
 * key (during a rekey the old one; while a plain database was being
 * encrypted, none). codec 0 stands for a file read plainly, whose image must
 * start with the engine's header; pageSize 0 takes the journal's. Returns
 * VB_KEY_PASSED or VB_KEY_REFUSED when the journal holds page 1, else 0. */
static int checkJournal(ShimFile *file, Codec *codec, int pageSize)
{
    sqlite3_file *journal = openJournal(file);
    int verdict = 0;
    if (journal == 0)
        return 0;
    const sqlite3_int64 image = journalPageOneOffset(journal, &pageSize);
    if (image >= 0) {
        unsigned char header[sizeof databaseMagic];
        const int opens = codec != 0
            ? opensPageOne(codec, journal, image, pageSize)
            : journal->pMethods->xRead(journal, header, sizeof header, image) == SQLITE_OK
                && memcmp(header, databaseMagic, sizeof header) == 0;
        verdict = opens ? VB_KEY_PASSED : VB_KEY_REFUSED;
    }
    closeJournal(journal);
    return verdict;
}

int vaultbaseJournalSalt(sqlite3_file *databaseFile, unsigned char salt[16])
{
    if (databaseFile == 0 || databaseFile->pMethods != &vaultbaseIoMethodsGlobal)
        return 0;
    ShimFile *file = (ShimFile *)databaseFile;
    if (!isMainDatabase(file) || file->fileName == 0)
        return 0;
    sqlite3_file *journal = openJournal(file);
    if (journal == 0)
        return 0;
    int pageSize = 0;
    const sqlite3_int64 image = journalPageOneOffset(journal, &pageSize);
    const int found = image >= 0 && journal->pMethods->xRead(journal, salt, 16, image) == SQLITE_OK;
    closeJournal(journal);
    return found;
}

/* Decides whether the file's key opens it, before the engine reads it under
 * a lock (and before it would play back a hot journal, recover a WAL or
 * checkpoint it). An encrypting codec must turn page 1 into the engine's page
 * 1: the image in a journal left behind decides, as that is what a rollback
 * writes back, else the main file's. A file read plainly must start with the
 * engine's header (its journal's image too). An empty file passes. */
static int checkKey(ShimFile *file)
{
    Codec *codec = file->codec;
    sqlite3_file *underlying = file->underlying;
    sqlite3_int64 size = 0;
    if (underlying->pMethods->xFileSize(underlying, &size) != SQLITE_OK)
        return VB_KEY_UNCHECKED;
    if (codec == 0 || !codec->encrypted || !codec->readCipherPresent) {
        const int verdict = checkJournal(file, 0, 0);
        if (verdict != 0)
            return verdict;
        unsigned char header[16];
        if (size < (sqlite3_int64)sizeof header)
            return VB_KEY_PASSED;
        if (underlying->pMethods->xRead(underlying, header, sizeof header, 0) != SQLITE_OK)
            return VB_KEY_UNCHECKED;
        return memcmp(header, databaseMagic, sizeof header) == 0 ? VB_KEY_PASSED : VB_KEY_REFUSED;
    }
    const int pageSize = vaultbaseCodecPageSize(codec);
    if (pageSize <= 0 || pageSize > VAULTBASE_MAX_PAGE_SIZE || size < pageSize)
        return VB_KEY_PASSED;
    const int verdict = checkJournal(file, codec, pageSize);
    if (verdict != 0)
        return verdict;
    return opensPageOne(codec, underlying, 0, pageSize) ? VB_KEY_PASSED : VB_KEY_REFUSED;
}

void vaultbaseResetKeyCheck(ShimFile *file)
{
    file->keyCheck = VB_KEY_UNCHECKED;
}

/* Whether the key of a main database file fails to open it, checked once
 * before the engine first locks the file, asks whether another connection
 * holds a write lock (its hot journal test, run before a playback, even
 * when the engine takes no locks), writes or truncates it. */
static int keyRefused(ShimFile *file)
{
    if (!isMainDatabase(file) || file->fileName == 0)
        return 0;
    if (file->keyCheck == VB_KEY_UNCHECKED)
        file->keyCheck = checkKey(file);
    return file->keyCheck == VB_KEY_REFUSED;
}

/* ---- WAL form ----------------------------------------------------------------- */

#define WAL_HEADER_SIZE 32

static uint32_t littleEndian32(const unsigned char *bytes)
{
    return ((uint32_t)bytes[3] << 24) | ((uint32_t)bytes[2] << 16) | ((uint32_t)bytes[1] << 8) | bytes[0];
}

/* The engine's running WAL checksum over length bytes (a multiple of 8); the
 * words are big-endian when the header's magic number is odd. */
static void walChecksum(int bigEndianWords, const unsigned char *data, int length, uint32_t sum[2])
{
    for (int i = 0; i + 8 <= length; i += 8) {
        const uint32_t first = bigEndianWords ? bigEndian32(data + i) : littleEndian32(data + i);
        const uint32_t second = bigEndianWords ? bigEndian32(data + i + 4) : littleEndian32(data + i + 4);
        sum[0] += first + sum[1];
        sum[1] += second + sum[0];
    }
}

/* Whether the first frame of a WAL, with these page bytes, is the one its
 * header (salts and checksum) was written for. */
static int firstFrameMatches(const unsigned char *walHeader, const unsigned char *frame, const unsigned char *data,
                             int pageSize)
{
    if (memcmp(frame + 8, walHeader + 16, 8) != 0)
        return 0;
    const int bigEndianWords = (int)(bigEndian32(walHeader) & 1);
    uint32_t sum[2] = { bigEndian32(walHeader + 24), bigEndian32(walHeader + 28) };
    walChecksum(bigEndianWords, frame, 8, sum);
    walChecksum(bigEndianWords, data, pageSize, sum);
    return sum[0] == bigEndian32(frame + 16) && sum[1] == bigEndian32(frame + 20);
}

/* A WAL left behind is read in the form it was written, whatever the
 * connection's "mc_legacy_wal" says: recovery would otherwise find no valid
 * frame, and the engine would then drop the log with its commits. The first
 * frame tells: its checksum covers the stored page in the current form and
 * the plaintext page in the legacy form. A frame matching neither (a log
 * without a complete first frame) keeps the connection's form. */
static void matchWalForm(ShimFile *file, Codec *codec, const unsigned char *frame, int pageSize)
{
    unsigned char header[WAL_HEADER_SIZE];
    const int page = (int)bigEndian32(frame);
    if (page == 0 || file->underlying->pMethods->xRead(file->underlying, header, sizeof header, 0) != SQLITE_OK
        || (bigEndian32(header) & 0xfffffffeu) != 0x377f0682u)
        return;
    int legacy = -1;
    if (firstFrameMatches(header, frame, frame + 24, pageSize)) {
        legacy = 0;
    } else {
        unsigned char *plain = codec->pageBuffer + VAULTBASE_PAGE_BUFFER_OFFSET;
        memcpy(plain, frame + 24, (size_t)pageSize);
        if (vaultbaseCodecDecrypt(codec, plain, page, 1) == SQLITE_OK
            && firstFrameMatches(header, frame, plain, pageSize))
            legacy = 1;
        vaultbaseSecureZero(plain, (size_t)pageSize);
    }
    if (legacy >= 0 && legacy != codec->legacyWal) {
        codec->legacyWal = legacy;
        /* Plaintext kept from before was decrypted for the other form. */
        codec->pageOneValid = 0;
    }
}

/* ---- File methods ----------------------------------------------------------- */

static int vbIoClose(sqlite3_file *file)
{
    ShimFile *shimFile = (ShimFile *)file;
    ShimVfs *shim = shimFile->vfs;
    if (isMainDatabase(shimFile) && shimFile->fileName != 0) {
        sqlite3_mutex_enter(shim->mutex);
        for (ShimFile **link = &shim->mainFiles; *link != 0; link = &(*link)->nextMainFile) {
            if (*link == shimFile) {
                *link = shimFile->nextMainFile;
                break;
            }
        }
        sqlite3_mutex_leave(shim->mutex);
    }
    vaultbaseCodecFree(shimFile->codec);
    shimFile->codec = 0;
    int rc = SQLITE_OK;
    if (shimFile->underlying->pMethods != 0)
        rc = shimFile->underlying->pMethods->xClose(shimFile->underlying);
    shimFile->base.pMethods = 0;
    return rc;
}

/* Reads the page of an encrypted main database that starts at pageStart whole
 * into the codec's buffer and decrypts it there; page 1, when stored as seen
 * last, is answered from the plaintext kept of it. The plaintext, or 0 with
 * *rc set: the result of the file read (*readFailed set) or of the codec. */
static const unsigned char *readWholePage(ShimFile *file, sqlite3_int64 pageStart, int pageSize, int *rc,
                                          int *readFailed)
{
    Codec *codec = file->codec;
    unsigned char *pageBuffer = codec->pageBuffer + VAULTBASE_PAGE_BUFFER_OFFSET;
    const int page = (int)(pageStart / pageSize) + 1;
    *readFailed = 0;
    *rc = file->underlying->pMethods->xRead(file->underlying, pageBuffer, pageSize, pageStart);
    if (*rc != SQLITE_OK) {
        *readFailed = 1;
        return 0;
    }
    if (page != 1) {
        vaultbaseCodec(codec, pageBuffer, page, VAULTBASE_MODE_READ, rc);
        return *rc == SQLITE_OK ? pageBuffer : 0;
    }
    /* The engine reads the header of page 1 at the start of every read
     * transaction: stored bytes seen before need no decryption. */
    const unsigned char *recalled = vaultbaseCodecRecallPageOne(codec, pageBuffer, pageSize);
    if (recalled != 0)
        return recalled;
    unsigned char *stored = vaultbaseCodecPageOneCache(codec, pageSize);
    if (stored != 0)
        memcpy(stored, pageBuffer, (size_t)pageSize);
    vaultbaseCodec(codec, pageBuffer, page, VAULTBASE_MODE_READ, rc);
    if (*rc != SQLITE_OK)
        return 0;
    if (stored != 0)
        vaultbaseCodecRememberPageOne(codec, stored, pageBuffer, pageSize);
    return pageBuffer;
}

/* Decrypts the pages of a main database file read into buffer. A read of
 * whole pages is decrypted in place; a read of part of a page (the engine's
 * header reads) reads the page again into the codec's buffer. */
static int readMainDatabase(ShimFile *file, unsigned char *buffer, int amount, sqlite3_int64 offset)
{
    Codec *codec = file->codec;
    const int pageSize = vaultbaseCodecPageSize(codec);
    int status = SQLITE_OK;
    if (pageSize <= 0)
        return SQLITE_OK;
    if (offset % pageSize == 0 && amount % pageSize == 0) {
        for (int done = 0; done < amount; done += pageSize) {
            const int page = (int)((offset + done) / pageSize) + 1;
            vaultbaseCodec(codec, buffer + done, page, VAULTBASE_MODE_READ, &status);
            if (status != SQLITE_OK)
                return status;
        }
        return SQLITE_OK;
    }
    int done = 0;
    while (done < amount) {
        const sqlite3_int64 position = offset + done;
        const sqlite3_int64 pageStart = position - position % pageSize;
        int readFailed;
        const unsigned char *plain = readWholePage(file, pageStart, pageSize, &status, &readFailed);
        if (plain == 0)
            return status;
        int count = pageSize - (int)(position - pageStart);
        if (count > amount - done)
            count = amount - done;
        memcpy(buffer + done, plain + (position - pageStart), (size_t)count);
        done += count;
    }
    return SQLITE_OK;
}

/* A read of part of one page of an encrypted main database (the engine's
 * header reads) reads only that page whole: 1 when it answered the read with
 * *rc, 0 when the caller reads as usual (the page cannot be read whole, or
 * the read is not such a part). */
static int readPartOfPage(ShimFile *file, unsigned char *buffer, int amount, sqlite3_int64 offset, int *rc)
{
    Codec *codec = file->codec;
    /* The salted schemes read their salt as stored. */
    if (file->keyCheck == VB_KEY_REFUSED || (amount == 16 && offset == 0) || codec == 0 || !codec->encrypted
        || amount <= 0)
        return 0;
    const int pageSize = vaultbaseCodecPageSize(codec);
    if (pageSize <= 0 || amount >= pageSize || offset / pageSize != (offset + amount - 1) / pageSize)
        return 0;
    const sqlite3_int64 pageStart = offset - offset % pageSize;
    int readFailed;
    const unsigned char *plain = readWholePage(file, pageStart, pageSize, rc, &readFailed);
    if (readFailed)
        return 0;
    if (plain != 0)
        memcpy(buffer, plain + (offset - pageStart), (size_t)amount);
    return 1;
}

static int vbIoRead(sqlite3_file *file, void *buffer, int amount, sqlite3_int64 offset)
{
    ShimFile *shimFile = (ShimFile *)file;
    unsigned char *bytes = (unsigned char *)buffer;
    int rc;
    if (isMainDatabase(shimFile) && readPartOfPage(shimFile, bytes, amount, offset, &rc))
        return rc;
    rc = shimFile->underlying->pMethods->xRead(shimFile->underlying, buffer, amount, offset);
    if (rc != SQLITE_OK)
        return rc; /* a short read included: nothing is decrypted */

    if (isMainDatabase(shimFile)) {
        if (shimFile->keyCheck == VB_KEY_REFUSED)
            return SQLITE_NOTADB;
        /* The salted schemes read their salt as stored. */
        if (amount == 16 && offset == 0)
            return SQLITE_OK;
        if (shimFile->codec == 0 || !shimFile->codec->encrypted)
            return SQLITE_OK;
        return readMainDatabase(shimFile, bytes, amount, offset);
    }

    Codec *codec = owningCodec(shimFile);
    if (codec == 0)
        return SQLITE_OK;
    const int pageSize = vaultbaseCodecPageSize(codec);
    int status = SQLITE_OK;
    if (shimFile->openFlags & SQLITE_OPEN_MAIN_JOURNAL) {
        if (amount == 4) {
            shimFile->journalPageNumber = (int)bigEndian32(bytes);
        } else if (amount == pageSize && shimFile->journalPageNumber != 0) {
            vaultbaseCodec(codec, bytes, shimFile->journalPageNumber, VAULTBASE_MODE_READ, &status);
            shimFile->journalPageNumber = 0;
        }
        return status;
    }
    if (shimFile->openFlags & SQLITE_OPEN_WAL) {
        if (amount == pageSize && offset >= 24) {
            /* The data of one frame: its page number stands in the frame
             * header just before it. */
            unsigned char header[4];
            rc = shimFile->underlying->pMethods->xRead(shimFile->underlying, header, 4, offset - 24);
            if (rc != SQLITE_OK)
                return rc;
            const int page = (int)bigEndian32(header);
            if (page != 0)
                vaultbaseCodec(codec, bytes, page, VAULTBASE_MODE_READ, &status);
        } else if (amount == pageSize + 24) {
            /* A whole frame: only the engine's recovery reads them, and it
             * ends the log at the first frame whose checksum fails. */
            if (offset == WAL_HEADER_SIZE)
                matchWalForm(shimFile, codec, bytes, pageSize);
            const int page = (int)bigEndian32(bytes);
            /* A frame that fails its check (torn by a crash) is left as
             * stored: its checksum then fails too, and the committed frames
             * before it are kept. */
            if (codec->legacyWal && page != 0)
                vaultbaseCodecDecrypt(codec, bytes + 24, page, 1);
        }
        return status;
    }
    return SQLITE_OK;
}

/* Journal records are the page number (4 bytes), the page image and a
 * checksum (4 bytes) over the plaintext image. Only an
 * image is encrypted, under the read cipher: it holds the page as it is in
 * the file. A journal header of the page's length is told apart from an
 * image by the write before it: an image directly follows its page number,
 * and the 4 bytes right after an image are its checksum, not a page number. */
static int vbWriteMainJournal(ShimFile *file, Codec *codec, const unsigned char *buffer, int amount,
                              sqlite3_int64 offset)
{
    sqlite3_file *underlying = file->underlying;
    const int pageSize = vaultbaseCodecPageSize(codec);
    if (amount == 4) {
        const int rc = underlying->pMethods->xWrite(underlying, buffer, amount, offset);
        if (offset == file->journalChecksumOffset) {
            file->journalPageNumber = 0;
            file->journalImageOffset = -1;
        } else {
            file->journalPageNumber = rc == SQLITE_OK ? (int)bigEndian32(buffer) : 0;
            file->journalImageOffset = offset + 4;
        }
        file->journalChecksumOffset = -1;
        return rc;
    }
    if (amount == pageSize && file->journalPageNumber != 0 && offset == file->journalImageOffset) {
        int status = SQLITE_OK;
        const unsigned char *image = vaultbaseCodec(codec, (unsigned char *)buffer, file->journalPageNumber,
                                                    VAULTBASE_MODE_JOURNAL, &status);
        file->journalImageOffset = -1;
        file->journalChecksumOffset = offset + pageSize;
        if (status != SQLITE_OK)
            return status;
        return underlying->pMethods->xWrite(underlying, image, amount, offset);
    }
    file->journalImageOffset = -1;
    file->journalChecksumOffset = -1;
    return underlying->pMethods->xWrite(underlying, buffer, amount, offset);
}

/* The legacy WAL form: frames are written plain by the engine (their
 * checksums cover the plaintext) and their data encrypted here. */
static int writeLegacyWal(ShimFile *file, Codec *codec, const unsigned char *buffer, int amount, sqlite3_int64 offset)
{
    sqlite3_file *underlying = file->underlying;
    const int pageSize = vaultbaseCodecPageSize(codec);
    int status = SQLITE_OK;
    if (amount == pageSize && offset >= 24) {
        unsigned char header[4];
        if (underlying->pMethods->xRead(underlying, header, 4, offset - 24) == SQLITE_OK) {
            const int page = (int)bigEndian32(header);
            if (page != 0) {
                const unsigned char *data =
                    vaultbaseCodec(codec, (unsigned char *)buffer, page, VAULTBASE_MODE_JOURNAL, &status);
                if (status != SQLITE_OK)
                    return status;
                return underlying->pMethods->xWrite(underlying, data, amount, offset);
            }
        }
    } else if (amount == pageSize + 24) {
        const int page = (int)bigEndian32(buffer);
        if (page != 0) {
            int rc = underlying->pMethods->xWrite(underlying, buffer, 24, offset);
            if (rc != SQLITE_OK)
                return rc;
            const unsigned char *data =
                vaultbaseCodec(codec, (unsigned char *)buffer + 24, page, VAULTBASE_MODE_JOURNAL, &status);
            if (status != SQLITE_OK)
                return status;
            return underlying->pMethods->xWrite(underlying, data, pageSize, offset + 24);
        }
    }
    return underlying->pMethods->xWrite(underlying, buffer, amount, offset);
}

static int vbIoWrite(sqlite3_file *file, const void *buffer, int amount, sqlite3_int64 offset)
{
    ShimFile *shimFile = (ShimFile *)file;
    sqlite3_file *underlying = shimFile->underlying;
    const unsigned char *bytes = (const unsigned char *)buffer;

    if (isMainDatabase(shimFile)) {
        if (keyRefused(shimFile))
            return SQLITE_NOTADB;
        Codec *codec = shimFile->codec;
        const int pageSize = codec != 0 && codec->encrypted ? vaultbaseCodecPageSize(codec) : 0;
        if (pageSize > 0 && offset % pageSize == 0 && amount % pageSize == 0) {
            /* Page by page through the codec's buffer: the engine's cached
             * page stays plaintext. */
            for (int done = 0; done < amount; done += pageSize) {
                int status = SQLITE_OK;
                const int page = (int)((offset + done) / pageSize) + 1;
                const unsigned char *data =
                    vaultbaseCodec(codec, (unsigned char *)bytes + done, page, VAULTBASE_MODE_WRITE, &status);
                if (status != SQLITE_OK)
                    return status;
                if (page == 1)
                    vaultbaseCodecRememberPageOne(codec, data, bytes + done, pageSize);
                const int rc = underlying->pMethods->xWrite(underlying, data, pageSize, offset + done);
                if (rc != SQLITE_OK)
                    return rc;
            }
            return SQLITE_OK;
        }
        return underlying->pMethods->xWrite(underlying, buffer, amount, offset);
    }

    Codec *codec = owningCodec(shimFile);
    if (codec != 0 && (shimFile->openFlags & SQLITE_OPEN_MAIN_JOURNAL))
        return vbWriteMainJournal(shimFile, codec, bytes, amount, offset);
    /* In the current WAL form the frames arrive encrypted from the engine's
     * WAL writer. */
    if (codec != 0 && codec->legacyWal && (shimFile->openFlags & SQLITE_OPEN_WAL))
        return writeLegacyWal(shimFile, codec, bytes, amount, offset);
    return underlying->pMethods->xWrite(underlying, buffer, amount, offset);
}

static int vbIoTruncate(sqlite3_file *file, sqlite3_int64 size)
{
    if (keyRefused((ShimFile *)file))
        return SQLITE_NOTADB;
    return under(file)->pMethods->xTruncate(under(file), size);
}

static int vbIoSync(sqlite3_file *file, int flags)
{
    return under(file)->pMethods->xSync(under(file), flags);
}

static int vbIoFileSize(sqlite3_file *file, sqlite3_int64 *size)
{
    return under(file)->pMethods->xFileSize(under(file), size);
}

/* A file whose key does not open it is never locked: the engine then reads,
 * plays back, truncates and checkpoints nothing of it. */
static int vbIoLock(sqlite3_file *file, int level)
{
    if (keyRefused((ShimFile *)file))
        return SQLITE_NOTADB;
    return under(file)->pMethods->xLock(under(file), level);
}

static int vbIoUnlock(sqlite3_file *file, int level)
{
    return under(file)->pMethods->xUnlock(under(file), level);
}

static int vbIoCheckReservedLock(sqlite3_file *file, int *result)
{
    if (keyRefused((ShimFile *)file)) {
        *result = 0;
        return SQLITE_NOTADB;
    }
    return under(file)->pMethods->xCheckReservedLock(under(file), result);
}

static int vbIoFileControl(sqlite3_file *file, int operation, void *argument)
{
    return under(file)->pMethods->xFileControl(under(file), operation, argument);
}

static int vbIoSectorSize(sqlite3_file *file)
{
    return under(file)->pMethods->xSectorSize(under(file));
}

static int vbIoDeviceCharacteristics(sqlite3_file *file)
{
    return under(file)->pMethods->xDeviceCharacteristics(under(file));
}

static int vbIoShmMap(sqlite3_file *file, int region, int size, int extend, void volatile **memory)
{
    sqlite3_file *underlying = under(file);
    if (underlying->pMethods->iVersion < 2 || underlying->pMethods->xShmMap == 0)
        return SQLITE_IOERR_SHMMAP;
    return underlying->pMethods->xShmMap(underlying, region, size, extend, memory);
}

static int vbIoShmLock(sqlite3_file *file, int offset, int count, int flags)
{
    sqlite3_file *underlying = under(file);
    if (underlying->pMethods->iVersion < 2 || underlying->pMethods->xShmLock == 0)
        return SQLITE_IOERR_SHMLOCK;
    return underlying->pMethods->xShmLock(underlying, offset, count, flags);
}

static void vbIoShmBarrier(sqlite3_file *file)
{
    sqlite3_file *underlying = under(file);
    if (underlying->pMethods->iVersion >= 2 && underlying->pMethods->xShmBarrier != 0)
        underlying->pMethods->xShmBarrier(underlying);
}

static int vbIoShmUnmap(sqlite3_file *file, int deleteFlag)
{
    sqlite3_file *underlying = under(file);
    if (underlying->pMethods->iVersion < 2 || underlying->pMethods->xShmUnmap == 0)
        return SQLITE_OK;
    return underlying->pMethods->xShmUnmap(underlying, deleteFlag);
}

/* A memory mapping would hand the engine the stored bytes of an encrypted
 * database, past the codec: none is given while the codec encrypts. */
static int vbIoFetch(sqlite3_file *file, sqlite3_int64 offset, int amount, void **pointer)
{
    ShimFile *shimFile = (ShimFile *)file;
    sqlite3_file *underlying = shimFile->underlying;
    *pointer = 0;
    if (shimFile->codec != 0 && shimFile->codec->encrypted)
        return SQLITE_OK;
    if (underlying->pMethods->iVersion < 3 || underlying->pMethods->xFetch == 0)
        return SQLITE_OK;
    return underlying->pMethods->xFetch(underlying, offset, amount, pointer);
}

static int vbIoUnfetch(sqlite3_file *file, sqlite3_int64 offset, void *pointer)
{
    sqlite3_file *underlying = under(file);
    if (underlying->pMethods->iVersion < 3 || underlying->pMethods->xUnfetch == 0)
        return SQLITE_OK;
    return underlying->pMethods->xUnfetch(underlying, offset, pointer);
}

const sqlite3_io_methods vaultbaseIoMethodsGlobal = {
    3,
    vbIoClose,
    vbIoRead,
    vbIoWrite,
    vbIoTruncate,
    vbIoSync,
    vbIoFileSize,
    vbIoLock,
    vbIoUnlock,
    vbIoCheckReservedLock,
    vbIoFileControl,
    vbIoSectorSize,
    vbIoDeviceCharacteristics,
    vbIoShmMap,
    vbIoShmLock,
    vbIoShmBarrier,
    vbIoShmUnmap,
    vbIoFetch,
    vbIoUnfetch,
};

/* ---- VFS methods ------------------------------------------------------------ */

static int vbVfsOpen(sqlite3_vfs *vfs, const char *name, sqlite3_file *file, int flags, int *outFlags)
{
    ShimVfs *shim = (ShimVfs *)vfs;
    sqlite3_vfs *underlying = underlyingVfs(vfs);
    ShimFile *shimFile = (ShimFile *)file;
    memset(shimFile, 0, sizeof *shimFile);
    shimFile->underlying = (sqlite3_file *)((char *)file + ROUND8(sizeof(ShimFile)));
    shimFile->openFlags = flags;
    shimFile->fileName = name;
    shimFile->vfs = shim;
    shimFile->journalImageOffset = -1;
    shimFile->journalChecksumOffset = -1;
    /* Statement journals have no name: the engine keeps them in memory for
     * every connection that has a key (see vaultbaseCodecKeysConnection), so
     * only the rollback journal and the WAL belong to a main file here. */
    if (name != 0 && (flags & (SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_TEMP_DB)) == 0
        && (flags & (SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_WAL)) != 0)
        shimFile->mainFile = vaultbaseFindDbMainFileName(sqlite3_filename_database(name));

    const int rc = underlying->xOpen(underlying, name, shimFile->underlying, flags, outFlags);
    if (rc != SQLITE_OK) {
        if (shimFile->underlying->pMethods != 0)
            shimFile->underlying->pMethods->xClose(shimFile->underlying);
        return rc;
    }
    shimFile->base.pMethods = &vaultbaseIoMethodsGlobal;
    /* Files the engine opens without a name (its temporary files) are never
     * encrypted. */
    if ((flags & SQLITE_OPEN_MAIN_DB) && name != 0) {
        sqlite3_mutex_enter(shim->mutex);
        shimFile->nextMainFile = shim->mainFiles;
        shim->mainFiles = shimFile;
        sqlite3_mutex_leave(shim->mutex);
    }
    return SQLITE_OK;
}

static int vbVfsDelete(sqlite3_vfs *vfs, const char *name, int syncDirectory)
{
    return underlyingVfs(vfs)->xDelete(underlyingVfs(vfs), name, syncDirectory);
}

static int vbVfsAccess(sqlite3_vfs *vfs, const char *name, int flags, int *result)
{
    return underlyingVfs(vfs)->xAccess(underlyingVfs(vfs), name, flags, result);
}

static int vbVfsFullPathname(sqlite3_vfs *vfs, const char *name, int size, char *output)
{
    return underlyingVfs(vfs)->xFullPathname(underlyingVfs(vfs), name, size, output);
}

static int vbVfsRandomness(sqlite3_vfs *vfs, int size, char *output)
{
    return underlyingVfs(vfs)->xRandomness(underlyingVfs(vfs), size, output);
}

static int vbVfsSleep(sqlite3_vfs *vfs, int microseconds)
{
    return underlyingVfs(vfs)->xSleep(underlyingVfs(vfs), microseconds);
}

static int vbVfsCurrentTime(sqlite3_vfs *vfs, double *now)
{
    return underlyingVfs(vfs)->xCurrentTime(underlyingVfs(vfs), now);
}

static int vbVfsGetLastError(sqlite3_vfs *vfs, int size, char *output)
{
    return underlyingVfs(vfs)->xGetLastError(underlyingVfs(vfs), size, output);
}

static int vbVfsCurrentTimeInt64(sqlite3_vfs *vfs, sqlite3_int64 *now)
{
    return underlyingVfs(vfs)->xCurrentTimeInt64(underlyingVfs(vfs), now);
}

static int vbVfsSetSystemCall(sqlite3_vfs *vfs, const char *name, sqlite3_syscall_ptr call)
{
    return underlyingVfs(vfs)->xSetSystemCall(underlyingVfs(vfs), name, call);
}

static sqlite3_syscall_ptr vbVfsGetSystemCall(sqlite3_vfs *vfs, const char *name)
{
    return underlyingVfs(vfs)->xGetSystemCall(underlyingVfs(vfs), name);
}

static const char *vbVfsNextSystemCall(sqlite3_vfs *vfs, const char *name)
{
    return underlyingVfs(vfs)->xNextSystemCall(underlyingVfs(vfs), name);
}

static const sqlite3_vfs vbVfsTemplate = {
    3,                     /* iVersion, set from the underlying VFS */
    0,                     /* szOsFile */
    0,                     /* mxPathname */
    0,                     /* pNext */
    0,                     /* zName */
    0,                     /* pAppData: the underlying VFS */
    vbVfsOpen,
    vbVfsDelete,
    vbVfsAccess,
    vbVfsFullPathname,
    0, 0, 0, 0,            /* no loadable extensions */
    vbVfsRandomness,
    vbVfsSleep,
    vbVfsCurrentTime,
    vbVfsGetLastError,
    vbVfsCurrentTimeInt64,
    vbVfsSetSystemCall,
    vbVfsGetSystemCall,
    vbVfsNextSystemCall,
};

int vaultbase_vfs_create(const char *underlyingName, int makeDefault)
{
    sqlite3_vfs *underlying = sqlite3_vfs_find(underlyingName);
    if (underlying == 0)
        return SQLITE_NOTFOUND;
    if (sqlite3_initialize() != SQLITE_OK)
        return SQLITE_NOMEM;
    static const char prefix[] = "vaultbase-";
    const size_t nameLength = sizeof prefix - 1 + strlen(underlying->zName);
    ShimVfs *shim = (ShimVfs *)sqlite3_malloc64(sizeof(ShimVfs) + nameLength + 1);
    if (shim == 0)
        return SQLITE_NOMEM;
    memset(shim, 0, sizeof *shim);
    shim->base = vbVfsTemplate;
    shim->base.iVersion = underlying->iVersion < 3 ? underlying->iVersion : 3;
    shim->base.mxPathname = underlying->mxPathname;
    shim->base.szOsFile = (int)(ROUND8(sizeof(ShimFile)) + (size_t)underlying->szOsFile);
    char *name = (char *)(shim + 1);
    memcpy(name, prefix, sizeof prefix - 1);
    memcpy(name + sizeof prefix - 1, underlying->zName, strlen(underlying->zName) + 1);
    shim->base.zName = name;
    shim->base.pAppData = underlying;
    shim->mutex = sqlite3_mutex_alloc(SQLITE_MUTEX_RECURSIVE);
    if (shim->mutex == 0) {
        sqlite3_free(shim);
        return SQLITE_NOMEM;
    }
    const int rc = sqlite3_vfs_register(&shim->base, makeDefault);
    if (rc != SQLITE_OK) {
        sqlite3_mutex_free(shim->mutex);
        sqlite3_free(shim);
        return rc;
    }
    sqlite3_mutex *main = sqlite3_mutex_alloc(SQLITE_MUTEX_STATIC_MAIN);
    sqlite3_mutex_enter(main);
    shim->next = shims;
    shims = shim;
    sqlite3_mutex_leave(main);
    return SQLITE_OK;
}

void vaultbase_vfs_shutdown(void)
{
    sqlite3_vfs *vfs = sqlite3_vfs_find(0);
    while (vfs != 0) {
        sqlite3_vfs *next = vfs->pNext;
        if (vfs->xOpen == vbVfsOpen) {
            ShimVfs *shim = (ShimVfs *)vfs;
            if (shim->mainFiles == 0) {
                sqlite3_vfs_unregister(vfs);
                sqlite3_mutex *main = sqlite3_mutex_alloc(SQLITE_MUTEX_STATIC_MAIN);
                sqlite3_mutex_enter(main);
                for (ShimVfs **link = &shims; *link != 0; link = &(*link)->next) {
                    if (*link == shim) {
                        *link = shim->next;
                        break;
                    }
                }
                sqlite3_mutex_leave(main);
                sqlite3_mutex_free(shim->mutex);
                sqlite3_free(shim);
            }
        }
        vfs = next;
    }
}
