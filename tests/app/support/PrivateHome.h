#pragma once
// A fresh home and runtime folder for one test, so that the single-instance lock and the
// settings file are the test's own. The environment is put back afterwards.

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

class PrivateHome {
public:
    PrivateHome() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "skv-app-XXXXXX").string();
        root_ = ::mkdtemp(tmpl.data()) ? tmpl : std::string();
        std::filesystem::create_directories(root_ + "/home");
        std::filesystem::create_directories(root_ + "/run");
        ::chmod((root_ + "/run").c_str(), 0700);
        Set("HOME", root_ + "/home");
        Set("XDG_RUNTIME_DIR", root_ + "/run");
        Set("XDG_CONFIG_HOME", root_ + "/home/.config");
        Set("XDG_DATA_HOME", root_ + "/home/.local/share");
    }
    ~PrivateHome() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second) {
                ::setenv(it->first.c_str(), it->second->c_str(), 1);
            } else {
                ::unsetenv(it->first.c_str());
            }
        }
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    PrivateHome(const PrivateHome&) = delete;
    PrivateHome& operator=(const PrivateHome&) = delete;

    // The home folder with a trailing "/": the documents folder when XDG names none.
    std::string Home() const { return root_ + "/home/"; }

private:
    void Set(const char* name, const std::string& value) {
        const char* old = std::getenv(name);
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        ::setenv(name, value.c_str(), 1);
    }
    std::string root_;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};
