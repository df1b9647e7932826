#include "platform/store/sqlite_pref_store.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/engine/log.h"
#include "platform/store/durable_writes.h"

namespace plat {
namespace {

// Compared word for word with what an existing file holds: anything else is not our database.
constexpr const char* kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";

// Why a file could not be used: the file itself is bad (move it aside and start again), or the
// surroundings are (no permission, no space, a read-only folder, a failing disk, another process
// holding a lock): the file may be perfectly sound, so it stays where it is for the next start.
enum class Failure { None, BadFile, Environment };

struct Attempt {
    sqlite3* db = nullptr;
    Failure failure = Failure::None;
    std::string why;
    bool readOnly = false;
};

// Only SQLite's own verdict on the bytes condemns a file. "Cannot open", "I/O error", "disk full",
// "read-only" and "permission denied" say nothing about them.
Failure classify(int rc) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return Failure::BadFile;
        default:
            return Failure::Environment;
    }
}

// Closes without the checkpoint a last connection normally runs, so a file about to be moved
// aside keeps exactly the bytes it had.
void closeUntouched(sqlite3* db) {
    if (!db) return;
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close_v2(db);
}

Attempt fail(Attempt a, Failure failure, std::string why) {
    closeUntouched(a.db);
    a.db = nullptr;
    a.failure = failure;
    a.why = std::move(why);
    return a;
}

Attempt failWith(Attempt a, int rc) {
    std::string why = a.db ? sqlite3_errmsg(a.db) : sqlite3_errstr(rc);
    return fail(std::move(a), classify(rc), std::move(why));
}

// Runs a statement and collects the first column of every row as text.
int rowsOf(sqlite3* db, const char* sql, std::vector<std::string>& rows) {
    rows.clear();
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        rows.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

enum class Access { ReadWrite, ReadOnly, Immutable };

// "file:" URI of a path, every byte outside the unreserved set escaped so that no '?' or '#' in
// a folder name is taken for a query.
std::string fileUri(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri;
}

Attempt openChecked(const std::string& path, Access access = Access::ReadWrite) {
    Attempt a;
    int rc;
    if (access == Access::ReadWrite) {
        rc = sqlite3_open_v2(path.c_str(), &a.db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    } else if (access == Access::ReadOnly) {
        rc = sqlite3_open_v2(path.c_str(), &a.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    } else {
        // Without a writable folder the write-ahead log's index (-shm) cannot be made; an immutable
        // open reads the database file alone, without locks or companions.
        rc = sqlite3_open_v2((fileUri(path) + "?immutable=1").c_str(), &a.db,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    }
    if (rc != SQLITE_OK) return failWith(std::move(a), rc);
    sqlite3_extended_result_codes(a.db, 1);
    sqlite3_busy_timeout(a.db, 2000);

    // Reading first: nothing is written to a file before it has proved to be a sound database.
    // quick_check passes keys stored out of order, which then read as absent and are written
    // twice; the full check costs well under a millisecond on a file of a few KiB.
    std::vector<std::string> rows;
    if ((rc = rowsOf(a.db, "PRAGMA integrity_check", rows)) != SQLITE_OK) return failWith(std::move(a), rc);
    if (rows.size() != 1 || rows[0] != "ok")
        return fail(std::move(a), Failure::BadFile,
                    "damaged: " + (rows.empty() ? std::string("no answer") : rows[0]));

    if ((rc = rowsOf(a.db, "SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'", rows)) !=
        SQLITE_OK)
        return failWith(std::move(a), rc);
    a.readOnly = sqlite3_db_readonly(a.db, "main") == 1;
    if (!rows.empty()) {
        if (rows[0] != kCreateTable) return fail(std::move(a), Failure::BadFile, "unexpected table layout");
    } else {
        if ((rc = rowsOf(a.db, "SELECT name FROM sqlite_schema", rows)) != SQLITE_OK)
            return failWith(std::move(a), rc);
        if (!rows.empty()) return fail(std::move(a), Failure::BadFile, "not a preference database");
        if (a.readOnly) return fail(std::move(a), Failure::Environment, "read-only");
        if ((rc = sqlite3_exec(a.db, kCreateTable, nullptr, nullptr, nullptr)) != SQLITE_OK)
            return failWith(std::move(a), rc);
    }
    if (a.readOnly) return a;

#ifdef __EMSCRIPTEN__
    // The browser copies the data folder to IndexedDB file by file; the write-ahead log's index
    // lives in shared memory that never reaches its file there, so a reload would trust a stale
    // index and lose the latest sets. A rollback journal keeps everything in the database file.
    constexpr const char* kJournal = "delete";
#else
    // With the write-ahead log a durable set costs one fsync (about 0.2 ms on our machines); a
    // rollback journal needs several (about 0.9 ms).
    constexpr const char* kJournal = "wal";
#endif
    if ((rc = rowsOf(a.db, (std::string("PRAGMA journal_mode = ") + kJournal).c_str(), rows)) != SQLITE_OK)
        return failWith(std::move(a), rc);
    if (rows.empty() || rows[0] != kJournal)
        Log::Warning("Preference database " + path + " stays in " + (rows.empty() ? "its" : rows[0]) +
                     " journal mode; sets will be slower");
    if ((rc = sqlite3_exec(a.db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr)) != SQLITE_OK)
        return failWith(std::move(a), rc);
    return a;
}

bool exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// Something other than a file (a folder, a FIFO, a device) where the database should be.
bool isSpecial(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

std::string asideName(const std::string& path) {
    char stamp[32] = "0";
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local)) std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = path + ".corrupt-" + stamp;
    std::string name = base;
    for (int n = 2; exists(name) || exists(name + "-wal"); ++n) name = base + "-" + std::to_string(n);
    return name;
}

// Moves the database and its companion files together: a log left behind would be replayed into
// the fresh database.
bool moveAside(const std::string& path, std::string& aside, std::string& why) {
    aside = asideName(path);
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        const std::string from = path + suffix;
        if (!exists(from)) continue;
        if (::rename(from.c_str(), (aside + suffix).c_str()) != 0) {
            why = "cannot rename " + from + ": " + std::strerror(errno);
            return false;
        }
    }
    return true;
}

const char* orEmpty(const char* p) {
    return p ? p : "";
}

}  // namespace

std::unique_ptr<SqlitePrefStore> SqlitePrefStore::open(const std::string& path) {
    std::unique_ptr<SqlitePrefStore> store(new SqlitePrefStore());
    store->path_ = path;
    Attempt a;
    if (isSpecial(path))
        a = fail(std::move(a), Failure::BadFile, "not a regular file");  // reading a FIFO would block
    else
        a = openChecked(path);
    if (a.failure == Failure::BadFile && exists(path)) {
        std::string aside;
        std::string why;
        if (!moveAside(path, aside, why)) {
            Log::Error("Preference database " + path + " is unreadable (" + a.why +
                       ") and could not be moved aside (" + why +
                       "); preferences are kept in memory for this run");
            return store;
        }
        Log::Warning("Preference database " + path + " is unreadable (" + a.why + "); moved it to " + aside +
                     " and started a fresh one");
        a = openChecked(path);
    }
    if (a.failure == Failure::None && !a.readOnly) {
        std::string why;
        if (store->attach(a.db, why)) return store;
        a.db = nullptr;
        a.failure = Failure::Environment;
        a.why = why;
    }

    // The file may be perfectly sound and only its surroundings at fault: it stays untouched, this
    // run works on a copy in memory of whatever could be read, and the next start tries again.
    const std::string why = a.failure == Failure::None ? "read-only" : a.why;
    Attempt reader = a.failure == Failure::None ? std::move(a) : Attempt{};
    if (reader.db == nullptr) {
        if (exists(path)) {
            reader = openChecked(path, Access::ReadOnly);
            if (reader.failure != Failure::None) reader = openChecked(path, Access::Immutable);
        } else {
            reader.failure = Failure::Environment;
        }
    }
    std::size_t values = 0;
    std::string unused;
    if (reader.failure == Failure::None && store->attach(reader.db, unused)) {
        for (const PrefEntry& e : store->all()) {
            if (e.isText)
                store->memory_.setText(e.key, e.textValue);
            else
                store->memory_.setInt(e.key, e.intValue);
            ++values;
        }
        store->close();
        Log::Error("Preference database " + path + " cannot be written (" + why + "); this run keeps the " +
                   std::to_string(values) + " values read from it in memory, and the next start tries again");
    } else {
        closeUntouched(reader.db);
        Log::Error("Could not open the preference database " + path + " (" + why +
                   "); preferences are kept in memory for this run, and the next start tries again");
    }
    return store;
}

bool SqlitePrefStore::attach(sqlite3* db, std::string& why) {
    db_ = db;
    const unsigned keep = SQLITE_PREPARE_PERSISTENT;
    int rc = sqlite3_prepare_v3(db, "SELECT value FROM prefs WHERE key = ?1", -1, keep, &select_, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v3(db,
                                "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                                "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                                -1, keep, &upsert_, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v3(db, "SELECT key, value FROM prefs ORDER BY key", -1, keep, &selectAll_,
                                nullptr);
    if (rc != SQLITE_OK) {
        why = sqlite3_errmsg(db);
        close();
        return false;
    }
    return true;
}

void SqlitePrefStore::close() {
    sqlite3_finalize(select_);
    sqlite3_finalize(upsert_);
    sqlite3_finalize(selectAll_);
    select_ = upsert_ = selectAll_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

SqlitePrefStore::~SqlitePrefStore() {
    close();
}

namespace {
// string_view of nothing has a null pointer, which SQLite would store as NULL: always pass bytes.
// SQLITE_STATIC is safe because every statement is stepped and reset before the call returns.
int bindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    return sqlite3_bind_text64(stmt, index, text.data() ? text.data() : "", text.size(), SQLITE_STATIC,
                               SQLITE_UTF8);
}

void done(sqlite3_stmt* stmt) {
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
}

std::string quoted(std::string_view key) {
    std::string out;
    out.reserve(key.size() + 2);
    out.append(1, '"').append(key).append(1, '"');
    return out;
}
}  // namespace

// Leaves select_ on the key's row and returns it, or returns null with select_ reset.
sqlite3_stmt* SqlitePrefStore::findValue(std::string_view key) {
    int rc = bindText(select_, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(select_);
    if (rc == SQLITE_ROW) return select_;
    if (rc != SQLITE_DONE)
        Log::Error("Could not read preference " + quoted(key) + ": " + sqlite3_errmsg(db_));
    done(select_);
    return nullptr;
}

void SqlitePrefStore::finishWrite(sqlite3_stmt* stmt, std::string_view key) {
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE)
        Log::Error("Could not store preference " + quoted(key) + ": " + sqlite3_errmsg(db_));
    done(stmt);
    if (rc == SQLITE_DONE) announceDurableWrite();
}

int SqlitePrefStore::getInt(std::string_view key, int def) {
    if (!db_) return memory_.getInt(key, def);
    std::lock_guard<std::mutex> lock(mutex_);
    int result = def;
    if (sqlite3_stmt* row = findValue(key)) {
        if (sqlite3_column_type(row, 0) == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(row, 0);
            if (v >= INT_MIN && v <= INT_MAX) result = static_cast<int>(v);
        }
        done(row);
    }
    return result;
}

void SqlitePrefStore::setInt(std::string_view key, int value) {
    if (!db_) return memory_.setInt(key, value);
    std::lock_guard<std::mutex> lock(mutex_);
    if (bindText(upsert_, 1, key) != SQLITE_OK || sqlite3_bind_int(upsert_, 2, value) != SQLITE_OK) {
        Log::Error("Could not store preference " + quoted(key) + ": " + sqlite3_errmsg(db_));
        return done(upsert_);
    }
    finishWrite(upsert_, key);
}

std::string SqlitePrefStore::getText(std::string_view key, std::string_view def) {
    if (!db_) return memory_.getText(key, def);
    std::lock_guard<std::mutex> lock(mutex_);
    std::string result(def);
    if (sqlite3_stmt* row = findValue(key)) {
        if (sqlite3_column_type(row, 0) == SQLITE_TEXT) {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
            result.assign(orEmpty(text), static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
        }
        done(row);
    }
    return result;
}

void SqlitePrefStore::setText(std::string_view key, std::string_view value) {
    if (!db_) return memory_.setText(key, value);
    std::lock_guard<std::mutex> lock(mutex_);
    if (bindText(upsert_, 1, key) != SQLITE_OK || bindText(upsert_, 2, value) != SQLITE_OK) {
        Log::Error("Could not store preference " + quoted(key) + ": " + sqlite3_errmsg(db_));
        return done(upsert_);
    }
    finishWrite(upsert_, key);
}

std::vector<PrefEntry> SqlitePrefStore::all() {
    if (!db_) return memory_.all();
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<PrefEntry> out;
    int rc;
    while ((rc = sqlite3_step(selectAll_)) == SQLITE_ROW) {
        PrefEntry e;
        const char* key = reinterpret_cast<const char*>(sqlite3_column_text(selectAll_, 0));
        e.key.assign(orEmpty(key), static_cast<std::size_t>(sqlite3_column_bytes(selectAll_, 0)));
        switch (sqlite3_column_type(selectAll_, 1)) {
            case SQLITE_INTEGER: {
                const sqlite3_int64 v = sqlite3_column_int64(selectAll_, 1);
                if (v < INT_MIN || v > INT_MAX) continue;
                e.intValue = static_cast<int>(v);
                break;
            }
            case SQLITE_TEXT: {
                e.isText = true;
                const char* text = reinterpret_cast<const char*>(sqlite3_column_text(selectAll_, 1));
                e.textValue.assign(orEmpty(text),
                                   static_cast<std::size_t>(sqlite3_column_bytes(selectAll_, 1)));
                break;
            }
            default:
                continue;  // only a foreign hand puts other values here; reads ignore them too
        }
        out.push_back(std::move(e));
    }
    if (rc != SQLITE_DONE) Log::Error(std::string("Could not list preferences: ") + sqlite3_errmsg(db_));
    sqlite3_reset(selectAll_);
    return out;
}

}  // namespace plat
