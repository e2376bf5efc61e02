#pragma once
// What tests need of the environment on Linux and on Windows alike: variables set and put
// back, fresh folders, and the user's folders moved into a test's own.

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <system_error>

inline std::optional<std::string> GetEnv(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

inline void SetEnv(const char* name, const std::optional<std::string>& value) {
#ifdef _WIN32
    // An empty value removes the variable.
    ::_putenv_s(name, value ? value->c_str() : "");
#else
    if (value) {
        ::setenv(name, value->c_str(), 1);
    } else {
        ::unsetenv(name);
    }
#endif
}

// A new folder "<stem>-<random>" in the system's temporary folder, in the system's own
// spelling, open to its owner only (as mkdtemp makes it); empty when none could be made.
inline std::string MakeTempDir(const std::string& stem) {
    std::random_device rd;
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    for (int attempt = 0; attempt < 16 && !ec; ++attempt) {
        std::filesystem::path dir = base / (stem + "-" + std::to_string(rd()));
        if (std::filesystem::create_directory(dir, ec)) {
            std::filesystem::permissions(dir, std::filesystem::perms::owner_all, ec);
            return dir.make_preferred().string();
        }
    }
    return {};
}

// The folder separator of the system.
inline constexpr char kSeparator = std::filesystem::path::preferred_separator;
