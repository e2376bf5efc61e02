/*
 * Gives tests an outside view of a history database through a temporary folder, a raw SQLite
 * handle and a look at file modes. Failures come back as values: without a handle exec() is false
 * and value() empty.
 */
#include "HistoryFiles.h"

#include "TestEnv.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

HistoryFolder::HistoryFolder() : dir_(MakeTempDir("skv-history")) {}

HistoryFolder::~HistoryFolder() {
    std::error_code ignored;
    // A test may have taken away the owner's rights to write.
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(dir_, ignored);
}

OtherConnection::OtherConnection(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, and it must be closed too.
        sqlite3_close(db_);
        db_ = nullptr;
    }
}

OtherConnection::~OtherConnection() {
    sqlite3_close(db_);
}

bool OtherConnection::exec(const std::string& sql) {
    return db_ && sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::string OtherConnection::value(const std::string& sql) {
    sqlite3_stmt* stmt = nullptr;
    std::string out;
    if (db_ && sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
        if (const unsigned char* text = sqlite3_column_text(stmt, 0)) {
            out = reinterpret_cast<const char*>(text);
        }
    }
    sqlite3_finalize(stmt);
    return out;
}

#ifndef _WIN32
int modeOf(const std::string& path) {
    struct stat st {};
    // lstat does not follow links, so a link reports its own mode, even when its target is
    // missing.
    return ::lstat(path.c_str(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}
#endif
