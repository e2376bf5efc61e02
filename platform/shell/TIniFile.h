#pragma once
// INI files with the private-profile behaviour: sections and keys compare without regard to
// case, values are read without surrounding blanks (and one pair of surrounding double or
// single quotes is removed), a missing file, section or key reads as the default, a write
// replaces one key and keeps every other line. Encodings as in IniText.h: UTF-16 files stay
// UTF-16, other lines are read as UTF-8 or else Windows-1252 and written in Windows-1252
// where every character has a form there.
//
// An object reads its file once, at its first read, and answers later reads from that (and
// from what it wrote since). Every write locks the file and re-reads it, so that a key
// another process wrote meanwhile is kept, and readers never see a half-written file. A
// file of the machine-wide folder (SharedFolder) is read under its lock too and written in
// place through its journal; a file of the player's own is replaced by a fully written new
// file (mode 0644) under a lock in the player's runtime folder. BeginUpdate takes the lock
// and re-reads the file, so that what is written can follow from what the file holds now;
// EndUpdate writes the collected changes at once and lets the lock go.

#include "platform/files/FileBytes.h"
#include "platform/files/IniText.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace ui {

// A text file larger than this is not the game's: it is neither read nor written.
inline constexpr std::size_t kMaxIniFileBytes = 1u << 20;

class IniFileHold;

// Raised when a write fails; its text is "In <path> kann nicht geschrieben werden".
class EIniFileException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TIniFile {
public:
    explicit TIniFile(std::string path);
    ~TIniFile();
    TIniFile(const TIniFile&) = delete;
    TIniFile& operator=(const TIniFile&) = delete;

    const std::string& FileName() const { return path_; }
    std::u16string ReadString(const std::u16string& section, const std::u16string& key,
                              const std::u16string& defaultValue) const;
    void WriteString(const std::u16string& section, const std::u16string& key,
                     const std::u16string& value);
    void DeleteKey(const std::u16string& section, const std::u16string& key);

    // Whether the file is over the size bound of the game's files: it then reads as empty,
    // and writes to it fail rather than drop what could not be read.
    bool TooLarge() const;
    // Replaces such a file by an empty one, for a caller that treats it as damaged (raising
    // EIniFileException when it cannot); a file within the bound is left as it is. Within an
    // update, this happens at its EndUpdate.
    void DiscardTooLarge();

    // Takes the lock (raising EIniFileException at its deadline) and re-reads the file; the
    // writes and deletions that follow are collected until EndUpdate writes them all at once
    // (raising EIniFileException when it cannot) and lets the lock go. Not written if the
    // object goes first.
    void BeginUpdate();
    void EndUpdate();

private:
    struct Change {
        std::u16string section;
        std::u16string key;
        std::optional<std::u16string> value; // nullopt: delete
    };
    void Collect(Change change);
    const ini::Values& Read() const;
    void Remember(const FileBytes& file) const;
    // Makes the changes in one write of the file, or raises EIniFileException. With
    // `discardTooLarge`, a file over the size bound is replaced as if it were empty.
    void Apply(IniFileHold& held, const std::vector<Change>& changes, bool discardTooLarge);
    [[noreturn]] void Fail() const;

    std::string path_;
    mutable std::optional<ini::Values> read_;
    mutable bool tooLarge_ = false;
    std::optional<std::vector<Change>> pending_;
    bool discardTooLarge_ = false;
    std::unique_ptr<IniFileHold> held_;
};

} // namespace ui
