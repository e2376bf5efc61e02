#pragma once
// A file descriptor owned by one value: closed when it goes, moved but never copied. On
// Windows it holds a kernel handle (win32/WinPaths.h).

#include <utility>
#ifndef _WIN32
#include <unistd.h>
#endif

namespace ui {

#ifdef _WIN32
namespace win32 {
void CloseDescriptor(int fd);
}
#endif

class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    UniqueFd(UniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept {
        if (this != &other) {
            Reset();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    ~UniqueFd() { Reset(); }

    int Get() const { return fd_; }
    bool Valid() const { return fd_ >= 0; }
    void Reset() {
        if (fd_ >= 0) {
#ifdef _WIN32
            win32::CloseDescriptor(std::exchange(fd_, -1));
#else
            ::close(std::exchange(fd_, -1));
#endif
        }
    }

private:
    int fd_ = -1;
};

} // namespace ui
