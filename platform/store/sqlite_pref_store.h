#pragma once
// The preference store kept in an SQLite database file. Every set is durable when it returns
// (write-ahead log, synchronous=FULL: one fsync per set). Keys and values only ever travel as
// bound parameters of statements prepared once.
#include <memory>
#include <mutex>
#include <string>

#include "platform/store/memory_pref_store.h"
#include "platform/store/pref_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace plat {

class SqlitePrefStore final : public PrefStore {
  public:
    // Never fails. A file SQLite finds is not a database, or that fails the integrity check, is
    // moved aside to "<path>.corrupt-<timestamp>" and replaced by a fresh one. When the file cannot
    // be opened or written for any other reason (permissions, a full disk, a read-only folder, an
    // I/O error), it is left as it is and this run keeps in memory whatever could be read from it;
    // the log says which.
    static std::unique_ptr<SqlitePrefStore> open(const std::string& path);

    ~SqlitePrefStore() override;
    SqlitePrefStore(const SqlitePrefStore&) = delete;
    SqlitePrefStore& operator=(const SqlitePrefStore&) = delete;

    int getInt(std::string_view key, int def = 0) override;
    void setInt(std::string_view key, int value) override;
    std::string getText(std::string_view key, std::string_view def = {}) override;
    void setText(std::string_view key, std::string_view value) override;
    std::vector<PrefEntry> all() override;

    // False when values live in memory only because no database file could be kept.
    bool persistent() const { return db_ != nullptr; }
    const std::string& path() const { return path_; }

  private:
    SqlitePrefStore() = default;
    bool attach(sqlite3* db, std::string& why);
    void close();
    sqlite3_stmt* findValue(std::string_view key);
    void finishWrite(sqlite3_stmt* stmt, std::string_view key);

    std::string path_;
    std::mutex mutex_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* selectAll_ = nullptr;
    MemoryPrefStore memory_;  // used only when !persistent()
};

}  // namespace plat
