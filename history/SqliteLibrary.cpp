#include "history/SqliteLibrary.h"

#include <optional>
#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace sqlite {

namespace {

#ifdef _WIN32
// The DLL beside the program, of the interface version the header is for.
constexpr const wchar_t* kLibrary = L"libsqlite3-0.dll";

template <class F> bool Resolve(HMODULE library, const char* name, F& call) {
    call = reinterpret_cast<F>(reinterpret_cast<void*>(::GetProcAddress(library, name)));
    return call != nullptr;
}
#else
// The file name the package system installs, of the interface version the header is for.
constexpr const char* kLibrary = "libsqlite3.so.0";

template <class F> bool Resolve(void* library, const char* name, F& call) {
    call = reinterpret_cast<F>(::dlsym(library, name));
    return call != nullptr;
}
#endif

std::optional<Calls> Open() {
    // Never closed: a store may be open until the program ends.
#ifdef _WIN32
    // Only from the program's own folder and the system's: never from the current folder.
    HMODULE library = ::LoadLibraryExW(
        kLibrary, nullptr, LOAD_LIBRARY_SEARCH_APPLICATION_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
#else
    void* library = ::dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
#endif
    if (library == nullptr) {
        return std::nullopt;
    }
    Calls c{};
    const bool complete =
        Resolve(library, "sqlite3_open_v2", c.open_v2) &&
        Resolve(library, "sqlite3_close", c.close) &&
        Resolve(library, "sqlite3_errmsg", c.errmsg) &&
        Resolve(library, "sqlite3_extended_errcode", c.extended_errcode) &&
        Resolve(library, "sqlite3_extended_result_codes", c.extended_result_codes) &&
        Resolve(library, "sqlite3_busy_timeout", c.busy_timeout) &&
        Resolve(library, "sqlite3_exec", c.exec) &&
        Resolve(library, "sqlite3_last_insert_rowid", c.last_insert_rowid) &&
        Resolve(library, "sqlite3_prepare_v2", c.prepare_v2) &&
        Resolve(library, "sqlite3_finalize", c.finalize) &&
        Resolve(library, "sqlite3_step", c.step) && Resolve(library, "sqlite3_reset", c.reset) &&
        Resolve(library, "sqlite3_clear_bindings", c.clear_bindings) &&
        Resolve(library, "sqlite3_bind_int64", c.bind_int64) &&
        Resolve(library, "sqlite3_bind_text", c.bind_text) &&
        Resolve(library, "sqlite3_bind_null", c.bind_null) &&
        Resolve(library, "sqlite3_column_int64", c.column_int64) &&
        Resolve(library, "sqlite3_column_type", c.column_type) &&
        Resolve(library, "sqlite3_column_text", c.column_text) &&
        Resolve(library, "sqlite3_column_bytes", c.column_bytes);
    if (!complete) {
        return std::nullopt;
    }
    return c;
}

} // namespace

const Calls* Load() {
    static const std::optional<Calls> calls = Open();
    return calls ? &*calls : nullptr;
}

} // namespace sqlite
