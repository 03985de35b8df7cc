// A writer that dies: it writes an encrypted database in transactions (or
// rekeys it) and ends its own process, with _exit or SIGKILL, at the n-th write,
// sync, truncation or deletion of a file, as a crash would. The crash tests of
// the driver run it and open what it leaves behind.
//
// usage: crashwriter <file> <cipher> <page size> delete|wal|legacywal
//                    write|rekey|encrypt exit|kill <n>|dbwrite:<n>|dbwrite:half|delete:<n>|page1
//
// <n> counts every change; dbwrite:<n> only the writes to the database file
// itself (dbwrite:half: half its pages), delete:<n> only deletions; page1
// dies at the first change after page 1 of the database file was written. So
// a rekey can die right after page 1 got its new salt, halfway, or just
// before its journal is deleted.
// <cipher> is the URI value of "cipher", which further URI parameters may
// follow ("sqlcipher&legacy=4"). Every transaction k (from 1) inserts rowsPerTransaction rows with txn = k
// and sets bumped = 1 on the rows of transaction k - 1. "committed k" is
// printed once its commit returned, "rekeyed" once a rekey did. The key is
// "old key"; a rekey changes it to "new key". "encrypt" writes the database
// without a key and then encrypts it with "old key" (a rekey of a plain
// database, as the conversion of an old unencrypted file does). The engine and the codec are
// compiled in.
#include "sqlite3.h"
#include "vaultbasecodec_p.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

constexpr int rowsPerTransaction = 12;
constexpr int setupTransactions = 4;
constexpr int transactions = 40;

long eventsLeft = -1; // below 0: not armed
bool killProcess = false;

enum class Event { Write, DatabaseWrite, Other, Delete };
enum class Counted { All, DatabaseWrites, Deletes, AfterPageOne };
Counted counted = Counted::All;

void event(Event kind)
{
    if (eventsLeft < 0)
        return;
    if ((counted == Counted::DatabaseWrites && kind != Event::DatabaseWrite)
        || (counted == Counted::Deletes && kind != Event::Delete) || counted == Counted::AfterPageOne)
        return;
    if (eventsLeft-- == 0) {
        if (killProcess)
            raise(SIGKILL);
        _exit(3);
    }
}

// ---- A VFS over "unix" that counts the changes it passes on ------------------

struct CrashFile
{
    sqlite3_file base;
    sqlite3_file *real;
    bool database; // the main database file
};

sqlite3_vfs *unixVfs;
sqlite3_vfs crashVfs;
sqlite3_io_methods crashMethods;

sqlite3_file *real(sqlite3_file *file)
{
    return reinterpret_cast<CrashFile *>(file)->real;
}

int crashClose(sqlite3_file *file)
{
    return real(file)->pMethods->xClose(real(file));
}
int crashRead(sqlite3_file *file, void *buffer, int amount, sqlite3_int64 offset)
{
    return real(file)->pMethods->xRead(real(file), buffer, amount, offset);
}
int crashWrite(sqlite3_file *file, const void *buffer, int amount, sqlite3_int64 offset)
{
    const bool database = reinterpret_cast<CrashFile *>(file)->database;
    event(database ? Event::DatabaseWrite : Event::Write);
    const int rc = real(file)->pMethods->xWrite(real(file), buffer, amount, offset);
    if (database && offset == 0 && counted == Counted::AfterPageOne && eventsLeft >= 0) {
        counted = Counted::All;
        eventsLeft = 0;
    }
    return rc;
}
int crashTruncate(sqlite3_file *file, sqlite3_int64 size)
{
    event(Event::Other);
    return real(file)->pMethods->xTruncate(real(file), size);
}
int crashSync(sqlite3_file *file, int flags)
{
    event(Event::Other);
    return real(file)->pMethods->xSync(real(file), flags);
}
int crashFileSize(sqlite3_file *file, sqlite3_int64 *size)
{
    return real(file)->pMethods->xFileSize(real(file), size);
}
int crashLock(sqlite3_file *file, int level)
{
    return real(file)->pMethods->xLock(real(file), level);
}
int crashUnlock(sqlite3_file *file, int level)
{
    return real(file)->pMethods->xUnlock(real(file), level);
}
int crashCheckReservedLock(sqlite3_file *file, int *result)
{
    return real(file)->pMethods->xCheckReservedLock(real(file), result);
}
int crashFileControl(sqlite3_file *file, int operation, void *argument)
{
    return real(file)->pMethods->xFileControl(real(file), operation, argument);
}
int crashSectorSize(sqlite3_file *file)
{
    return real(file)->pMethods->xSectorSize(real(file));
}
int crashDeviceCharacteristics(sqlite3_file *file)
{
    return real(file)->pMethods->xDeviceCharacteristics(real(file));
}
int crashShmMap(sqlite3_file *file, int region, int size, int extend, void volatile **memory)
{
    return real(file)->pMethods->xShmMap(real(file), region, size, extend, memory);
}
int crashShmLock(sqlite3_file *file, int offset, int count, int flags)
{
    return real(file)->pMethods->xShmLock(real(file), offset, count, flags);
}
void crashShmBarrier(sqlite3_file *file)
{
    real(file)->pMethods->xShmBarrier(real(file));
}
int crashShmUnmap(sqlite3_file *file, int deleteFlag)
{
    return real(file)->pMethods->xShmUnmap(real(file), deleteFlag);
}
int crashFetch(sqlite3_file *file, sqlite3_int64 offset, int amount, void **pointer)
{
    return real(file)->pMethods->xFetch(real(file), offset, amount, pointer);
}
int crashUnfetch(sqlite3_file *file, sqlite3_int64 offset, void *pointer)
{
    return real(file)->pMethods->xUnfetch(real(file), offset, pointer);
}

int crashOpen(sqlite3_vfs *, const char *name, sqlite3_file *file, int flags, int *outFlags)
{
    auto *crashFile = reinterpret_cast<CrashFile *>(file);
    crashFile->real = reinterpret_cast<sqlite3_file *>(crashFile + 1);
    crashFile->database = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    const int rc = unixVfs->xOpen(unixVfs, name, crashFile->real, flags, outFlags);
    file->pMethods = crashFile->real->pMethods != nullptr ? &crashMethods : nullptr;
    return rc;
}

int crashDelete(sqlite3_vfs *, const char *name, int syncDirectory)
{
    event(Event::Delete);
    return unixVfs->xDelete(unixVfs, name, syncDirectory);
}

void registerCrashVfs()
{
    unixVfs = sqlite3_vfs_find("unix");
    crashVfs = *unixVfs;
    crashVfs.zName = "crash";
    crashVfs.szOsFile = static_cast<int>(sizeof(CrashFile)) + unixVfs->szOsFile;
    crashVfs.xOpen = crashOpen;
    crashVfs.xDelete = crashDelete;
    crashMethods = {3, crashClose, crashRead, crashWrite, crashTruncate, crashSync, crashFileSize,
                    crashLock, crashUnlock, crashCheckReservedLock, crashFileControl, crashSectorSize,
                    crashDeviceCharacteristics, crashShmMap, crashShmLock, crashShmBarrier, crashShmUnmap,
                    crashFetch, crashUnfetch};
    sqlite3_vfs_register(&crashVfs, 0);
}

// ---- The writer -----------------------------------------------------------------

sqlite3 *db;

void exec(const std::string &sql)
{
    char *message = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        std::fprintf(stderr, "crashwriter: %s: %s\n", sql.c_str(), message ? message : "error");
        std::exit(2);
    }
}

void writeTransaction(int k)
{
    exec("BEGIN;"
         "INSERT INTO items (txn, payload) SELECT " + std::to_string(k)
         + ", printf('%d-%d-', " + std::to_string(k) + ", value) || hex(zeroblob(300))"
         " FROM generate_series(1, " + std::to_string(rowsPerTransaction) + ");"
         "UPDATE items SET bumped = 1 WHERE txn = " + std::to_string(k - 1) + ";"
         "COMMIT");
    std::printf("committed %d\n", k);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 8) {
        std::fprintf(stderr, "usage: crashwriter <file> <cipher> <page size> delete|wal|legacywal "
                             "write|rekey|encrypt exit|kill <n>\n");
        return 2;
    }
    const std::string path = argv[1];
    const std::string cipher = argv[2];
    const std::string pageSize = argv[3];
    const std::string journal = argv[4];
    const bool encrypt = std::strcmp(argv[5], "encrypt") == 0;
    const bool rekey = encrypt || std::strcmp(argv[5], "rekey") == 0;
    killProcess = std::strcmp(argv[6], "kill") == 0;
    const std::string pointText = argv[7];
    const std::string::size_type colon = pointText.find(':');
    if (pointText == "page1")
        counted = Counted::AfterPageOne;
    else if (colon != std::string::npos)
        counted = pointText.compare(0, colon, "delete") == 0 ? Counted::Deletes : Counted::DatabaseWrites;
    const std::string count = colon == std::string::npos ? pointText : pointText.substr(colon + 1);

    sqlite3_initialize();
    registerCrashVfs();
    // The codec's file layer over the counting VFS, as the default.
    if (vaultbase_vfs_create("crash", 1) != SQLITE_OK)
        return 2;

    std::string uri = "file:" + path + "?cipher=" + cipher;
    if (journal == "legacywal")
        uri += "&mc_legacy_wal=1";
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI,
                        nullptr)
        != SQLITE_OK)
        return 2;
    if (!encrypt && sqlite3_key(db, "old key", 7) != SQLITE_OK)
        return 2;
    // A small page cache: changed pages spill into the file before commit.
    exec("PRAGMA page_size = " + pageSize + "; PRAGMA cache_size = 8");
    if (journal != "delete")
        exec("PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 16");
    exec("CREATE TABLE items (id INTEGER PRIMARY KEY, txn INTEGER, bumped INTEGER DEFAULT 0, payload TEXT)");
    for (int k = 1; k <= setupTransactions; ++k)
        writeTransaction(k);

    long point = std::atol(count.c_str());
    if (count == "half") {
        sqlite3_stmt *statement = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA page_count", -1, &statement, nullptr);
        if (sqlite3_step(statement) == SQLITE_ROW)
            point = sqlite3_column_int(statement, 0) / 2;
        sqlite3_finalize(statement);
    }
    eventsLeft = point;
    if (rekey) {
        if (sqlite3_rekey(db, encrypt ? "old key" : "new key", 7) != SQLITE_OK) {
            std::fprintf(stderr, "crashwriter: rekey: %s\n", sqlite3_errmsg(db));
            return 2;
        }
        std::printf("rekeyed\n");
        std::fflush(stdout);
    } else {
        for (int k = setupTransactions + 1; k <= transactions; ++k)
            writeTransaction(k);
    }
    eventsLeft = -1;
    sqlite3_close(db);
    return 0;
}
