#pragma once
// printf-style formatting into a std::string (the compiler here has no <format>).

#include <cstdio>
#include <string>

namespace assets {

template <typename... Args> std::string Printf(const char* format, Args... args) {
    const int n = std::snprintf(nullptr, 0, format, args...);
    std::string out(std::size_t(n > 0 ? n : 0), '\0');
    std::snprintf(out.data(), out.size() + 1, format, args...);
    return out;
}

} // namespace assets
