/*
 * Loads libraries with LoadLibraryExW and looks names up with GetProcAddress; a failed load leaves
 * a null handle, for which Symbol returns null.
 */
#include "platform/base/LoadedLibrary.h"

#include <string>
#include <windows.h>

namespace ui {

LoadedLibrary LoadedLibrary::Open(const char* fileName) {
    // The names are the program's own, in ASCII.
    const std::string narrow(fileName);
    // Each char becomes one wchar_t without decoding, which is right only for ASCII.
    const std::wstring wide(narrow.begin(), narrow.end());
    LoadedLibrary library;
    library.handle_ = ::LoadLibraryExW(
        wide.c_str(), nullptr, LOAD_LIBRARY_SEARCH_APPLICATION_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
    return library;
}

void* LoadedLibrary::Symbol(const char* name) const {
    if (handle_ == nullptr) {
        return nullptr;
    }
    return reinterpret_cast<void*>(::GetProcAddress(static_cast<HMODULE>(handle_), name));
}

} // namespace ui
