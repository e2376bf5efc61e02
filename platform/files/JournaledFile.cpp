/*
 * Keeps two open files in step: a record of magic, length, checksum and text goes to the journal,
 * and only then does the same text overwrite the data file. Write, Lock and Read share one test,
 * Journaled, which decides whether the journal or the file holds the current text. Lock runs that
 * test first and finishes a copy that was left over, so a caller takes the lock before Read or
 * Write and calls Unlock afterwards. The helpers at the top come in a Windows and a POSIX form
 * with the same contract.
 */
#include "platform/files/JournaledFile.h"

#include "platform/files/SafeFile.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#ifdef _WIN32
#include "platform/files/win32/WinPaths.h"
#else
#include <sys/file.h>
#include <sys/stat.h>
#endif

namespace ui {

namespace {

// The journal: the magic, the text's length and its checksum (both little-endian), the text.
constexpr char kMagic[8] = {'S', 'K', 'V', 'J', 'R', 'N', 'L', '1'};
// Eight bytes each for magic, length and checksum: the length starts at offset 8, the checksum at
// 16, the text at 24.
constexpr std::size_t kHeaderBytes = 24;

// FNV-1a over the length and the text: a record cut short anywhere, or one whose tail is
// still an older record's, does not match. Only the game writes the journal, so an
// accidental match is all it has to rule out.
std::uint64_t Checksum(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ull;
    // Unsigned multiplication wraps modulo 2^64, which the hash relies on.
    const auto mix = [&hash](unsigned char c) { hash = (hash ^ c) * 1099511628211ull; };
    // The length goes in as eight bytes, lowest first, whatever the width of size_t or the byte
    // order of the machine.
    for (std::uint64_t n = text.size(), i = 0; i < 8; ++i, n >>= 8) {
        mix(static_cast<unsigned char>(n & 0xff));
    }
    for (const char c : text) {
        mix(static_cast<unsigned char>(c));
    }
    return hash;
}

// Appends exactly eight bytes, lowest first: 258 becomes 02 01 followed by six zero bytes.
void PutLittleEndian(std::string& out, std::uint64_t v) {
    for (int i = 0; i < 8; ++i, v >>= 8) {
        out += char(v & 0xff);
    }
}

std::uint64_t GetLittleEndian(const std::uint8_t* p) {
    std::uint64_t v = 0;
    // Starts at the highest byte, so each shift makes room for the next lower one: 02 01 00...
    // gives 258 again. The caller must supply eight readable bytes.
    for (int i = 7; i >= 0; --i) {
        v = (v << 8) | p[i];
    }
    return v;
}

#ifdef _WIN32
// The descriptors hold kernel handles (WinPaths.h).
bool WriteAllAt(int fd, std::string_view data) {
    std::uint64_t at = 0;
    while (!data.empty()) {
        // The offset travels with each call, in two 32-bit halves, so the write does not depend on
        // where the file pointer stands.
        OVERLAPPED where{};
        where.Offset = DWORD(at & 0xffffffffu);
        where.OffsetHigh = DWORD(at >> 32);
        DWORD n = 0;
        // At most 1 MiB a call, which always fits a DWORD; 2.5 MiB goes out as 1, 1 and 0.5.
        const DWORD chunk = DWORD(std::min<std::size_t>(data.size(), 1u << 20));
        if (!::WriteFile(win32::IntToHandle(fd), data.data(), chunk, &n, &where) || n == 0) {
            return false;
        }
        data.remove_prefix(n);
        at += n;
    }
    return true;
}

bool Truncate(int fd, std::uint64_t size) {
    FILE_END_OF_FILE_INFO end{};
    end.EndOfFile.QuadPart = LONGLONG(size);
    return ::SetFileInformationByHandle(win32::IntToHandle(fd), FileEndOfFileInfo, &end,
                                        sizeof end) != 0;
}

bool Replace(int fd, std::string_view text) {
    // The flush comes last so that it covers the new length as well as the bytes.
    return WriteAllAt(fd, text) && Truncate(fd, text.size()) &&
           ::FlushFileBuffers(win32::IntToHandle(fd)) != 0;
}

std::uint64_t ChangeOf(int fd) {
    FILE_BASIC_INFO basic{};
    LARGE_INTEGER size{};
    if (!::GetFileInformationByHandleEx(win32::IntToHandle(fd), FileBasicInfo, &basic,
                                        sizeof basic) ||
        !::GetFileSizeEx(win32::IntToHandle(fd), &size)) {
        return 0;
    }
    // Only compared for being different, never as a time. The size is added from bit 40 up, so a
    // write that changes the length usually shows even when the clock has not ticked.
    return std::uint64_t(basic.ChangeTime.QuadPart) + (std::uint64_t(size.QuadPart) << 40);
}
#else
bool WriteAllAt(int fd, std::string_view data) {
    off_t at = 0;
    while (!data.empty()) {
        const ssize_t n = ::pwrite(fd, data.data(), data.size(), at);
        // Interrupted before any byte was written: the same piece is tried again.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // Zero counts as failure too, since retrying without progress could loop forever.
        if (n <= 0) {
            return false;
        }
        data.remove_prefix(std::size_t(n));
        at += n;
    }
    return true;
}

// Exactly `text`, synced: a shorter text leaves no tail of the longer one.
bool Replace(int fd, std::string_view text) {
    return WriteAllAt(fd, text) && ::ftruncate(fd, off_t(text.size())) == 0 && ::fdatasync(fd) == 0;
}

std::uint64_t ChangeOf(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        return 0;
    }
    return std::uint64_t(st.st_ctim.tv_sec) * 1000000000u + std::uint64_t(st.st_ctim.tv_nsec) +
           (std::uint64_t(st.st_size) << 40);
}
#endif

} // namespace

JournaledFile::JournaledFile(UniqueFd file, UniqueFd journal, UniqueFd lock, std::size_t maxBytes)
    : file_(std::move(file)), journal_(std::move(journal)), lock_(std::move(lock)),
      maxBytes_(maxBytes) {}

bool JournaledFile::Lock() {
    // Every write changes both files: their change times show that writers get on.
    const auto progress = [this] { return ChangeOf(file_.Get()) ^ ChangeOf(journal_.Get()); };
    if (!LockWithDeadline(lock_.Get(), progress)) {
        return false;
    }
    // A leftover record does not affect the result: the lock is held either way, and Read prefers
    // the journal while it is complete.
    if (const std::optional<std::string> left = Journaled()) {
        // Failing, the journal stays, and readers keep reading it.
        if (CopyIntoFile(*left)) {
            // Only after the copy is complete and synced; emptied earlier, the journal could no
            // longer repair a half-written file.
            EmptyJournal();
        }
    }
    return true;
}

void JournaledFile::Unlock() {
#ifdef _WIN32
    ::UnlockFile(win32::IntToHandle(lock_.Get()), 0, 0, 1, 0);
#else
    ::flock(lock_.Get(), LOCK_UN);
#endif
}

// An empty text is a valid record of just 24 bytes and comes back as an empty string, which is
// different from nullopt.
std::optional<std::string> JournaledFile::Journaled() const {
    const FileBytes record = ReadOpenFile(journal_.Get(), kHeaderBytes + maxBytes_);
    if (record.status != ReadStatus::Ok || record.data.size() < kHeaderBytes ||
        std::memcmp(record.data.data(), kMagic, sizeof kMagic) != 0) {
        return std::nullopt;
    }
    const std::uint64_t length = GetLittleEndian(record.data.data() + 8);
    // The subtraction cannot wrap, as shorter records were refused above. A 5-byte text needs a
    // record of exactly 29 bytes.
    if (length != record.data.size() - kHeaderBytes) {
        return std::nullopt;
    }
    std::string text(reinterpret_cast<const char*>(record.data.data()) + kHeaderBytes,
                     std::size_t(length));
    if (Checksum(text) != GetLittleEndian(record.data.data() + 16)) {
        return std::nullopt;
    }
    return text;
}

bool JournaledFile::CopyIntoFile(std::string_view text) {
    return Replace(file_.Get(), text);
}

bool JournaledFile::EmptyJournal() {
#ifdef _WIN32
    // Not flushed: should the old record come back after a crash, it holds the text that the file
    // already has.
    return Truncate(journal_.Get(), 0);
#else
    return ::ftruncate(journal_.Get(), 0) == 0;
#endif
}

FileBytes JournaledFile::Read() const {
    // The journal is asked first because, while it is complete, the file may be only partly
    // overwritten.
    if (std::optional<std::string> text = Journaled()) {
        FileBytes result;
        result.status = ReadStatus::Ok;
        result.data.assign(text->begin(), text->end());
        return result;
    }
    return ReadOpenFile(file_.Get(), maxBytes_);
}

bool JournaledFile::Write(std::string_view text) {
    if (text.size() > maxBytes_) {
        return false; // it could not be read again
    }
    std::string record(kMagic, sizeof kMagic);
    PutLittleEndian(record, text.size());
    PutLittleEndian(record, Checksum(text));
    record.append(text);
    // Replace returns only after the sync, so the file is not touched until the record can restore
    // it.
    if (!Replace(journal_.Get(), record)) {
        return false;
    }
    // A failed copy still counts as a successful write: the record stays for Read and for the next
    // Lock.
    if (CopyIntoFile(text)) {
        EmptyJournal();
    }
    return true;
}

} // namespace ui
