#pragma once
// A fresh folder for one test's history database, removed afterwards, and a second
// connection to that database that the test uses as another program would.

#include <filesystem>
#include <sqlite3.h>
#include <string>

class HistoryFolder {
public:
    HistoryFolder();
    ~HistoryFolder();
    HistoryFolder(const HistoryFolder&) = delete;
    HistoryFolder& operator=(const HistoryFolder&) = delete;

    const std::string& dir() const { return dir_; }
    std::string db() const { return dir_ + "/history.sqlite"; }

private:
    std::string dir_;
};

// Another program's connection to a database.
class OtherConnection {
public:
    explicit OtherConnection(const std::string& path);
    ~OtherConnection();
    OtherConnection(const OtherConnection&) = delete;
    OtherConnection& operator=(const OtherConnection&) = delete;

    // Runs the statements; false when SQLite refused them.
    bool exec(const std::string& sql);
    // The first column of the first row, as text; empty when there is none.
    std::string value(const std::string& sql);

private:
    sqlite3* db_ = nullptr;
};

#ifndef _WIN32
// The mode bits of a file (without the type), or -1 when it is missing.
int modeOf(const std::string& path);
#endif
