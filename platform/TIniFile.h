#pragma once
// INI files with the private-profile behaviour: sections and keys compare without regard to
// case, values are read without surrounding blanks (and one pair of surrounding double or
// single quotes is removed), a missing file, section or key reads as the default, a write
// replaces one key and keeps every other line. Files are written in UTF-8; a line that is not
// UTF-8 is read as Windows-1252. A write locks the file, re-reads it, and
// replaces it by a fully written temporary file, so readers never see a half-written file.

#include <optional>
#include <stdexcept>
#include <string>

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

private:
    // Sets the key, or deletes it for nullopt; raises EIniFileException when it cannot.
    void Change(const std::u16string& section, const std::u16string& key,
                const std::optional<std::u16string>& value);
    std::string path_;
};

} // namespace ui
