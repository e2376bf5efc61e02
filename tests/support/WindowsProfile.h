#pragma once
// Where Windows finds a user's folders: the shell's folder entries of the user's registry,
// which Windows itself rewrites for a moved Documents folder. While this lives they name
// folders under `home` (Documents, and AppData\Local for the game's own data), made here;
// the old entries come back afterwards. Tests that hold one share the entries, so they run
// one at a time (the Windows build gives them a common lock). Nothing on Linux, where the
// XDG variables do the same.

#include <optional>
#include <string>
#include <utility>
#include <vector>

class WindowsProfile {
public:
    explicit WindowsProfile(const std::string& home);
    ~WindowsProfile();
    WindowsProfile(const WindowsProfile&) = delete;
    WindowsProfile& operator=(const WindowsProfile&) = delete;

private:
    std::vector<std::pair<std::wstring, std::optional<std::wstring>>> saved_;
};
