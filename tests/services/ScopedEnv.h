#pragma once

#include "TestEnv.h"

#include <map>
#include <optional>
#include <string>

// Sets environment variables for one test and puts the old values back afterwards.
class ScopedEnv {
public:
    void Set(const char* name, const std::optional<std::string>& value) {
        if (!saved_.count(name)) {
            saved_[name] = GetEnv(name);
        }
        SetEnv(name, value);
    }
    ~ScopedEnv() {
        for (const auto& [name, value] : saved_) {
            SetEnv(name.c_str(), value);
        }
    }

private:
    std::map<std::string, std::optional<std::string>> saved_;
};
