#pragma once
// A fresh home and runtime folder for one test, so that the single-instance lock and the
// settings file are the test's own. The environment is put back afterwards.

#include "TestEnv.h"
#include "WindowsProfile.h"

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class PrivateHome {
public:
    PrivateHome() {
        root_ = MakeTempDir("skv-app");
        std::filesystem::create_directories(root_ + "/home");
        std::filesystem::create_directories(root_ + "/run");
        std::filesystem::permissions(root_ + "/run", std::filesystem::perms::owner_all);
        Set("HOME", root_ + "/home");
        Set("XDG_RUNTIME_DIR", root_ + "/run");
        Set("XDG_CONFIG_HOME", root_ + "/home/.config");
        Set("XDG_DATA_HOME", root_ + "/home/.local/share");
        profile_.emplace(root_ + "/home");
    }
    ~PrivateHome() {
        profile_.reset();
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            SetEnv(it->first.c_str(), it->second);
        }
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    PrivateHome(const PrivateHome&) = delete;
    PrivateHome& operator=(const PrivateHome&) = delete;

    // The documents folder with its separator: the home folder when XDG names none, the
    // profile's Documents on Windows.
    std::string Home() const {
#ifdef _WIN32
        return root_ + "\\home\\Documents\\";
#else
        return root_ + "/home/";
#endif
    }

private:
    void Set(const char* name, const std::string& value) {
        saved_.emplace_back(name, GetEnv(name));
        SetEnv(name, value);
    }
    std::string root_;
    std::optional<WindowsProfile> profile_;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};
