/*
 * Loads SQLite at run time and gathers the functions the history uses in one table of pointers.
 * Load() is the way in: its first call runs Open(), and later calls get the same result. Without
 * the library, callers get a null pointer and the program can still run.
 */
#include "history/SqliteLibrary.h"

#include "platform/base/LoadedLibrary.h"

#include <optional>

namespace sqlite {

namespace {

// The file name the package system installs (on Windows the DLL beside the program), of the
// interface version the header is for.
#ifdef _WIN32
constexpr const char* kLibrary = "libsqlite3-0.dll";
#else
constexpr const char* kLibrary = "libsqlite3.so.0";
#endif

std::optional<Calls> Open() {
    // Never closed: a store may be open until the program ends.
    const ui::LoadedLibrary library = ui::LoadedLibrary::Open(kLibrary);
    if (!library) {
        return std::nullopt;
    }
    Calls c{};
    // The chain stops at the first name that cannot be resolved. A table is handed out only when
    // complete, so callers test the one pointer from Load() and not each function.
    const bool complete =
        library.Resolve("sqlite3_open_v2", c.open_v2) &&
        library.Resolve("sqlite3_close", c.close) && library.Resolve("sqlite3_errmsg", c.errmsg) &&
        library.Resolve("sqlite3_extended_errcode", c.extended_errcode) &&
        library.Resolve("sqlite3_extended_result_codes", c.extended_result_codes) &&
        library.Resolve("sqlite3_busy_timeout", c.busy_timeout) &&
        library.Resolve("sqlite3_exec", c.exec) &&
        library.Resolve("sqlite3_last_insert_rowid", c.last_insert_rowid) &&
        library.Resolve("sqlite3_prepare_v2", c.prepare_v2) &&
        library.Resolve("sqlite3_finalize", c.finalize) &&
        library.Resolve("sqlite3_step", c.step) && library.Resolve("sqlite3_reset", c.reset) &&
        library.Resolve("sqlite3_clear_bindings", c.clear_bindings) &&
        library.Resolve("sqlite3_bind_int64", c.bind_int64) &&
        library.Resolve("sqlite3_bind_text", c.bind_text) &&
        library.Resolve("sqlite3_bind_null", c.bind_null) &&
        library.Resolve("sqlite3_column_int64", c.column_int64) &&
        library.Resolve("sqlite3_column_type", c.column_type) &&
        library.Resolve("sqlite3_column_text", c.column_text) &&
        library.Resolve("sqlite3_column_bytes", c.column_bytes);
    if (!complete) {
        return std::nullopt;
    }
    return c;
}

} // namespace

const Calls* Load() {
    // A static local is initialized once, even if several threads arrive together. A failure is
    // remembered as well: trying to open a store again does not look for the library again.
    static const std::optional<Calls> calls = Open();
    // Points into the static, so callers share one table and must not free it.
    return calls ? &*calls : nullptr;
}

} // namespace sqlite
