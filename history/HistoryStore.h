#pragma once
// The history's database: one SQLite file in the player's own data folder, private to the
// player (mode 0600, with its write-ahead log), never reached through a link. A game is
// written in one transaction; a lock held by another program is waited for briefly. Nothing
// here throws or ends the program: what fails is told by Problem().

#include "history/Records.h"

#include <optional>
#include <string>
#include <vector>

struct sqlite3;

class HistoryStore {
public:
    // The schema this program writes; older databases are brought up to it when opened.
    static constexpr int schemaVersion = 2;
    // How long opening waits for another program's lock.
    static constexpr int busyTimeoutMs = 100;

    enum class Access { readWrite, readOnly };

    // Opens the database at `path`; readWrite creates it when missing. A store that could
    // not be opened is not Usable, and says why.
    explicit HistoryStore(const std::string& path, Access access = Access::readWrite);
    ~HistoryStore();
    HistoryStore(const HistoryStore&) = delete;
    HistoryStore& operator=(const HistoryStore&) = delete;

    bool Usable() const { return db_ != nullptr; }
    const std::string& Problem() const { return problem_; }

    // Adds one game with its shots, all or nothing, waiting at most waitMs for another
    // program's lock.
    bool Add(const GameRecord& game, int waitMs = busyTimeoutMs);
    // The last failure was another program's lock, which may be gone later.
    bool Busy() const { return busy_; }
    // Every game with its shots, oldest first; nullopt when the database cannot be read.
    std::optional<std::vector<GameRecord>> ReadAll();

    // The database file in the player's data folder; empty when there is none.
    static std::string DefaultPath();

private:
    bool Open(const std::string& path, Access access);
    bool Migrate();
    bool Exec(const char* sql);
    bool Fail(const std::string& what);

    sqlite3* db_ = nullptr;
    std::string problem_;
    bool busy_ = false;
};
