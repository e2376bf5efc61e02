/*
 * Keeps games in an SQLite database whose functions are loaded at run time. Opening checks the
 * file through the operating system, loads SQLite, sets up the connection and, for a writer,
 * brings the schema up to date. After construction db_ is non-null only if those steps succeeded,
 * and Add() and ReadAll() give up at once without it. Statement wraps prepared SQL so that it is
 * finalized before the connection closes. Failures are described in problem_, while busy_ tells a
 * lock from other errors.
 */
#include "history/HistoryStore.h"

#include "history/Schema.h"
#include "history/SqliteLibrary.h"
#include "platform/shell/Shell.h"

#include <cerrno>
#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {
constexpr const char* fileName = "history.sqlite";

// A missing file is kept apart from a refused one because the log files need not exist, while a
// refused one stops the opening.
enum class Privacy { made, missing, refused };

// The file and its log and index made private before SQLite opens them; SQLite gives the
// log files it creates the database's mode. Only our own plain files are accepted.
#ifdef _WIN32
// The user's own data folder keeps out other users already (its files take its protection):
// what is checked here is that the name holds a plain file, not a link, a junction or a pipe.
Privacy OpenPlain(const std::string& path, DWORD access, DWORD disposition) {
    // UTF-8 needs at least as many bytes as UTF-16 needs units, so path.size() is room enough; the
    // second resize cuts it to the count written, or to nothing if the conversion fails.
    std::wstring wide(path.size(), L'\0');
    wide.resize(
        std::size_t(std::max(0, ::MultiByteToWideChar(CP_UTF8, 0, path.data(), int(path.size()),
                                                      wide.data(), int(wide.size())))));
    // The reparse flag opens a link itself instead of its target, so the attribute check below can
    // see it.
    HANDLE file =
        ::CreateFileW(wide.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                      disposition, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? Privacy::missing
                                                                              : Privacy::refused;
    }
    FILE_ATTRIBUTE_TAG_INFO tag{};
    const bool ours =
        ::GetFileType(file) == FILE_TYPE_DISK &&
        ::GetFileInformationByHandleEx(file, FileAttributeTagInfo, &tag, sizeof tag) &&
        (tag.FileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) == 0;
    ::CloseHandle(file);
    return ours ? Privacy::made : Privacy::refused;
}

Privacy MakePrivate(const std::string& path, bool create) {
    return OpenPlain(path, GENERIC_READ | GENERIC_WRITE, create ? OPEN_ALWAYS : OPEN_EXISTING);
}

// A reader takes the database only as a plain file: SQLite's own open would wait forever on
// a pipe put in its place.
bool PlainFile(const std::string& path) {
    return OpenPlain(path, GENERIC_READ, OPEN_EXISTING) == Privacy::made;
}
#else
Privacy MakePrivate(const std::string& path, bool create) {
    // O_NOFOLLOW makes the open fail if the last part of the path is a link, and a file created
    // here starts out with mode 0600.
    const int fd =
        ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | (create ? O_CREAT : 0), 0600);
    if (fd < 0) {
        return errno == ENOENT ? Privacy::missing : Privacy::refused;
    }
    struct stat st {};
    // The checks go through the descriptor, not the path, so they concern the very file that was
    // opened. A mode of 0644 has 044 left under the mask and is changed to 0600; a mode of 0600
    // leaves 0 and needs no change.
    const bool ours = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::getuid() &&
                      ((st.st_mode & 077) == 0 || ::fchmod(fd, 0600) == 0);
    ::close(fd);
    return ours ? Privacy::made : Privacy::refused;
}

// A reader takes the database only as a plain file: SQLite's own open would wait forever on
// a pipe put in its place.
bool PlainFile(const std::string& path) {
    // O_NONBLOCK lets the open of a pipe without a writer return at once, so that fstat can turn
    // it down; O_NOCTTY keeps a terminal from becoming the controlling one.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        return false;
    }
    struct stat st {};
    const bool plain = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    ::close(fd);
    return plain;
}
#endif

// Only called once a store has opened, which needs the library.
const sqlite::Calls& lib() {
    // Load() may return null, but Open() tests that before the first use, and the other methods
    // come here only with a non-null db_.
    return *sqlite::Load();
}

// One prepared statement, owned for the length of a scope. It tests false if the SQL could not be
// prepared. Parameters count from 1 and result columns from 0, as in SQLite.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        if (lib().prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) {
            stmt_ = nullptr;
        }
    }
    // Finalizing a null statement does nothing, so a failed prepare needs no test here.
    ~Statement() { lib().finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    explicit operator bool() const { return stmt_ != nullptr; }
    sqlite3_stmt* get() const { return stmt_; }
    void bind(int i, std::int64_t v) { lib().bind_int64(stmt_, i, v); }
    void bind(int i, std::string_view v) {
        // SQLITE_TRANSIENT has SQLite copy the text during the call, so the view may point at
        // something short-lived; the length is passed because a view need not end in a zero.
        lib().bind_text(stmt_, i, v.data(), int(v.size()), SQLITE_TRANSIENT);
    }
    void bindNull(int i) { lib().bind_null(stmt_, i); }
    int step() { return lib().step(stmt_); }
    // Runs a statement that yields no rows and readies it for the next use. Clearing the bindings
    // matters: a parameter left unbound next time is then NULL, not the value of the row before.
    bool done() {
        const bool ok = step() == SQLITE_DONE;
        lib().reset(stmt_);
        lib().clear_bindings(stmt_);
        return ok;
    }
    std::int64_t integer(int col) const { return lib().column_int64(stmt_, col); }
    // Asked before reading a column that may be empty, since integer() gives 0 for NULL.
    bool isNull(int col) const { return lib().column_type(stmt_, col) == SQLITE_NULL; }
    // The view points into SQLite's own memory and ends with the next step or the finalizing, so
    // callers copy it or look it up at once.
    std::string_view text(int col) const {
        const auto* p = reinterpret_cast<const char*>(lib().column_text(stmt_, col));
        return p ? std::string_view(p, std::size_t(lib().column_bytes(stmt_, col)))
                 : std::string_view();
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
};
} // namespace

HistoryStore::HistoryStore(const std::string& path, Access access) {
    // SQLite can hand out a connection even when opening fails, so it is closed here. The null db_
    // is what makes the store not Usable(); problem_ keeps the reason.
    if (!Open(path, access) && db_) {
        lib().close(db_);
        db_ = nullptr;
    }
}

HistoryStore::~HistoryStore() {
    if (db_) {
        lib().close(db_);
    }
}

std::string HistoryStore::DefaultPath() {
    const std::string dir = ui::UserDataDir();
    // The name is added without a separator, so the folder has to end in one. An empty result
    // makes Open() report that there is no data folder.
    return dir.empty() ? std::string() : dir + fileName;
}

// Must run before another call on the connection replaces its last error. Returns false so that
// callers can return it directly.
bool HistoryStore::Fail(const std::string& what) {
    problem_ = what;
    busy_ = false;
    if (db_) {
        problem_ += std::string(": ") + lib().errmsg(db_);
        // The low byte of an extended code is the primary one: 517, a busy snapshot, gives 5,
        // which is SQLITE_BUSY.
        const int code = lib().extended_errcode(db_) & 0xFF;
        busy_ = code == SQLITE_BUSY || code == SQLITE_LOCKED;
    }
    return false;
}

bool HistoryStore::Exec(const char* sql) {
    return lib().exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool HistoryStore::Open(const std::string& path, Access access) {
    if (path.empty()) {
        problem_ = "no data folder";
        return false;
    }
    const bool write = access == Access::readWrite;
    if (write) {
        if (MakePrivate(path, true) != Privacy::made) {
            problem_ = path + ": cannot be made a private file";
            return false;
        }
        // These are checked but not created: missing is fine, and SQLite makes them when it needs
        // them.
        for (const char* log : {"-wal", "-shm"}) {
            if (MakePrivate(path + log, false) == Privacy::refused) {
                problem_ = path + log + ": not a private file";
                return false;
            }
        }
    } else if (!PlainFile(path)) {
        problem_ = path + ": not a plain file";
        return false;
    }
    if (sqlite::Load() == nullptr) {
        problem_ = "SQLite cannot be loaded";
        return false;
    }
    // There is no create flag: for a writer MakePrivate() has already made the file, and SQLite
    // takes an empty file as a new database of version 0.
    const int flags = SQLITE_OPEN_NOFOLLOW | (write ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY);
    if (lib().open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        return Fail(path);
    }
    lib().busy_timeout(db_, busyTimeoutMs);
    lib().extended_result_codes(db_, 1);
    // SQLite holds this setting per connection, not in the file, so each opening sets it again.
    if (!Exec("PRAGMA foreign_keys = ON")) {
        return Fail(path);
    }
    {
        // A newer program's file is left exactly as it is, header included.
        Statement version(db_, "PRAGMA user_version");
        if (!version || version.step() != SQLITE_ROW) {
            return Fail(path);
        }
        if (version.integer(0) > schemaVersion) {
            problem_ = path + ": written by a newer version of the game";
            return false;
        }
    }
    // A reader stops here and takes an older schema as it is, without migrating it.
    if (!write) {
        return true;
    }
    // A commit is kept once it is in the log; the log reaches the file at checkpoints.
    if (!Exec("PRAGMA journal_mode = WAL") || !Exec("PRAGMA synchronous = NORMAL")) {
        return Fail(path);
    }
    return Migrate() || Fail(path);
}

bool HistoryStore::Migrate() {
    // Takes the write lock before the version is read. Of two programs opening an old file
    // together, the second reads the version only after the first has finished, and so does not
    // repeat its steps.
    if (!Exec("BEGIN IMMEDIATE")) {
        return false;
    }
    Statement version(db_, "PRAGMA user_version");
    if (!version || version.step() != SQLITE_ROW) {
        Exec("ROLLBACK");
        return false;
    }
    const int from = int(version.integer(0));
    if (from > schemaVersion) {
        // Made newer by another copy since the file was opened.
        Exec("ROLLBACK");
        return false;
    }
    const auto steps = schemaSteps();
    // The version is the index of the next step: from 0 both steps run, from 1 only steps[1], from
    // 2 none.
    for (int v = from; v < schemaVersion; ++v) {
        if (!Exec(steps[std::size_t(v)])) {
            Exec("ROLLBACK");
            return false;
        }
    }
    const std::string setVersion = "PRAGMA user_version = " + std::to_string(schemaVersion);
    if (!Exec(setVersion.c_str()) || !Exec("COMMIT")) {
        Exec("ROLLBACK");
        return false;
    }
    return true;
}

bool HistoryStore::Add(const GameRecord& game, int waitMs) {
    if (!db_) {
        return false;
    }
    // The caller's wait covers only the taking of the write lock; 0 gives up at once if another
    // program holds it. The usual timeout is put back before the result is looked at, so a failure
    // does not leave it changed.
    lib().busy_timeout(db_, waitMs);
    const bool begun = Exec("BEGIN IMMEDIATE");
    lib().busy_timeout(db_, busyTimeoutMs);
    if (!begun) {
        return Fail("cannot write");
    }
    Statement addGame(db_, "INSERT INTO games(started, ended, level, ending) VALUES (?, ?, ?, ?)");
    Statement addShot(db_, "INSERT INTO shots(game, at, depth, place, figure, hit, reaction_ms)"
                           " VALUES (?, ?, ?, ?, ?, ?, ?)");
    bool ok = addGame && addShot;
    if (ok) {
        addGame.bind(1, game.started);
        addGame.bind(2, game.ended);
        addGame.bind(3, game.level);
        addGame.bind(4, nameOf(game.ending));
        ok = addGame.done();
    }
    // Read before the loop, because each shot inserted changes the last row id. If the game's
    // insert failed, the loop does not run and the id goes unused.
    const std::int64_t id = lib().last_insert_rowid(db_);
    for (std::size_t i = 0; ok && i < game.shots.size(); ++i) {
        const ShotRecord& s = game.shots[i];
        addShot.bind(1, id);
        addShot.bind(2, s.at);
        // Without a figure, parameters 3 to 5 stay unbound and are stored as NULL; the same goes
        // for 7 without a reaction time.
        if (s.figure) {
            addShot.bind(3, nameOf(s.figure->depth));
            addShot.bind(4, std::int64_t(s.figure->place));
            addShot.bind(5, nameOf(s.figure->kind));
        }
        addShot.bind(6, std::int64_t(s.hit));
        if (s.reactionMs) {
            addShot.bind(7, std::int64_t(*s.reactionMs));
        }
        ok = addShot.done();
    }
    if (!ok || !Exec("COMMIT")) {
        // Fail() comes before the rollback, which would replace the error it reads.
        Fail("cannot write");
        Exec("ROLLBACK");
        return false;
    }
    return true;
}

std::optional<std::vector<GameRecord>> HistoryStore::ReadAll() {
    if (!db_) {
        return std::nullopt;
    }
    std::vector<GameRecord> games;
    // One read transaction: a game written meanwhile is seen whole or not at all.
    if (!Exec("BEGIN")) {
        Fail("cannot read");
        return std::nullopt;
    }
    // Both queries run in order of game id, so one pass over each is enough to join them.
    Statement readGames(db_, "SELECT id, started, ended, level, ending FROM games ORDER BY id");
    Statement readShots(db_, "SELECT game, at, depth, place, figure, hit, reaction_ms FROM shots"
                             " ORDER BY game, id");
    bool ok = readGames && readShots;
    std::vector<std::int64_t> ids;
    int rc = SQLITE_DONE;
    while (ok && (rc = readGames.step()) == SQLITE_ROW) {
        GameRecord g;
        ids.push_back(readGames.integer(0));
        g.started = readGames.integer(1);
        g.ended = readGames.integer(2);
        g.level = std::string(readGames.text(3));
        const std::optional<Ending> ending = endingNamed(readGames.text(4));
        ok = ending.has_value();
        // The fallback only fills the field: an unknown name has already cleared ok, and then no
        // games are returned.
        g.ending = ending.value_or(Ending::penalty);
        games.push_back(std::move(g));
    }
    // The loop also ends on an error, so only SQLITE_DONE counts as having read everything.
    ok = ok && rc == SQLITE_DONE;
    std::size_t at = 0;
    while (ok && (rc = readShots.step()) == SQLITE_ROW) {
        const std::int64_t game = readShots.integer(0);
        // Moves on to the shot's game and does not go back. With ids 1, 2, 4 and shots of games 1
        // and 4, the index goes from 0 to 2, and game 2 keeps an empty list.
        while (at < ids.size() && ids[at] < game) {
            ++at;
        }
        // A shot whose game is not in the list fails the whole read.
        if (at == ids.size() || ids[at] != game) {
            ok = false;
            break;
        }
        ShotRecord s;
        s.at = readShots.integer(1);
        if (!readShots.isNull(2)) {
            const std::optional<Depth> depth = depthNamed(readShots.text(2));
            const std::optional<FigureKind> kind = figureNamed(readShots.text(4));
            ok = depth && kind;
            s.figure = FigureShown{depth.value_or(Depth::middle), int(readShots.integer(3)),
                                   kind.value_or(FigureKind::grum)};
        }
        s.hit = readShots.integer(5) != 0;
        if (!readShots.isNull(6)) {
            s.reactionMs = std::uint32_t(readShots.integer(6));
        }
        games[at].shots.push_back(s);
    }
    ok = ok && rc == SQLITE_DONE;
    if (!ok) {
        Fail("cannot read");
    }
    // Ends the read transaction after a failure too; left open, it would make the next BEGIN fail.
    Exec("COMMIT");
    return ok ? std::optional(std::move(games)) : std::nullopt;
}
