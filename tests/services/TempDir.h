/*
 * Ties a folder's lifetime to an object and moves whole files in and out as raw bytes.
 */
#pragma once
// A fresh folder for one test, removed with everything in it afterwards.

#include "TestEnv.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

class TempDir {
public:
    TempDir() : path_(MakeTempDir("skv-test")) {}
    ~TempDir() {
        // With an error code a failed removal is ignored; an exception leaving the destructor
        // would end the test program.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would delete the folder while the other object still uses it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The folder with its separator.
    std::string Path() const { return path_ + kSeparator; }
    std::string File(std::string_view name) const { return Path() + std::string(name); }

private:
    std::string path_;
};

inline void WriteFile(const std::string& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as an empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
