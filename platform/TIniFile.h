#pragma once
// INI files with the private-profile behaviour: sections and keys compare without regard to
// case, values are read without surrounding blanks (and one pair of surrounding double or
// single quotes is removed), a missing file, section or key reads as the default, a write
// replaces one key and keeps every other line. Encodings as in IniText.h: UTF-16 files stay
// UTF-16, other lines are read as UTF-8 or else Windows-1252 and written in Windows-1252
// where every character has a form there.
//
// An object reads its file once, at its first read, and answers later reads from that (and
// from what it wrote since). A write locks the file, re-reads it, and replaces it by a fully
// written temporary file, so readers never see a half-written file; writes collected between
// BeginUpdate and EndUpdate are one such replacement. New files get a mode of our own: 0664
// in the machine-wide game folder, whose lock lies beside the file, and 0644 elsewhere, whose
// lock lies in the player's runtime folder.

#include "IniText.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace ui {

// Raised when a write fails; its text is "In <path> kann nicht geschrieben werden".
class EIniFileException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TIniFile {
public:
    explicit TIniFile(std::string path);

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
    // EIniFileException when it cannot); a file within the bound is left as it is.
    void DiscardTooLarge();

    // Collects the writes and deletions that follow, until EndUpdate writes them all at once
    // (raising EIniFileException when it cannot). Not written if the object goes first.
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
    // Makes the changes in one replacement of the file, or raises EIniFileException. With
    // `discardTooLarge`, a file over the size bound is replaced as if it were empty.
    void Apply(const std::vector<Change>& changes, bool discardTooLarge = false);

    std::string path_;
    mutable std::optional<ini::Values> read_;
    mutable bool tooLarge_ = false;
    std::optional<std::vector<Change>> pending_;
};

} // namespace ui
