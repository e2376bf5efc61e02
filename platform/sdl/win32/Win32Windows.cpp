#include "platform/sdl/win32/Win32Windows.h"

#include <windows.h>

namespace ui::win32 {

namespace {

HWND Handle(ForeignWindow w) {
    return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(w));
}

} // namespace

ForeignWindow FindTopLevelByTitle(const std::u16string& title) {
    const std::wstring wide(title.begin(), title.end());
    return static_cast<ForeignWindow>(
        reinterpret_cast<std::uintptr_t>(::FindWindowW(nullptr, wide.c_str())));
}

bool IsIconic(ForeignWindow w) {
    return ::IsIconic(Handle(w)) != 0;
}

void Restore(ForeignWindow w) {
    ::ShowWindow(Handle(w), SW_RESTORE);
}

void Activate(ForeignWindow w) {
    ::SetForegroundWindow(Handle(w));
}

} // namespace ui::win32
