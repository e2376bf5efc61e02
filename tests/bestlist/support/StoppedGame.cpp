#include "StoppedGame.h"

#ifdef _WIN32

#include <cstdlib>
#include <filesystem>
#include <windows.h>

namespace {

// The stopped game's job: the test program's id, the game's number in it, the lock file.
constexpr char kStoppedGameJob[] = "SKV_STOPPED_GAME";

// Set once the game holds the lock.
std::wstring HeldEvent(const std::string& test, const std::string& game) {
    return std::filesystem::path("skv-lock-held-" + test + "-" + game).wstring();
}

// The stopped game's run: takes the lock as a game does, says so, and keeps it until it is
// ended or its test program is gone.
int HoldLock(const std::string& job) {
    const std::size_t first = job.find('|'), second = job.find('|', first + 1);
    if (second == std::string::npos) {
        return 1;
    }
    const std::string test = job.substr(0, first), game = job.substr(first + 1, second - first - 1);
    HANDLE lock = ::CreateFileW(std::filesystem::path(job.substr(second + 1)).wstring().c_str(),
                                GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, 0, nullptr);
    HANDLE held = ::OpenEventW(EVENT_MODIFY_STATE, FALSE, HeldEvent(test, game).c_str());
    HANDLE program = ::OpenProcess(SYNCHRONIZE, FALSE, DWORD(std::stoul(test)));
    OVERLAPPED range{};
    if (lock == INVALID_HANDLE_VALUE || held == nullptr || program == nullptr ||
        !::LockFileEx(lock, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &range)) {
        return 1;
    }
    ::SetEvent(held);
    ::WaitForSingleObject(program, INFINITE);
    return 0;
}

// The test program started with the job runs it alone and ends.
const int kStoppedGameRun = [] {
    if (const char* job = std::getenv(kStoppedGameJob)) {
        std::exit(HoldLock(job));
    }
    return 0;
}();

} // namespace

StoppedGame::StoppedGame(const std::string& lockFile) {
    // Numbered, so that each game's event is its own.
    static unsigned games = 0;
    const std::string test = std::to_string(::GetCurrentProcessId());
    const std::string game = std::to_string(++games);
    held_ = ::CreateEventW(nullptr, TRUE, FALSE, HeldEvent(test, game).c_str());
    game_.emplace(kStoppedGameJob, test + "|" + game + "|" + lockFile);
    HANDLE either[] = {held_, game_->Process()};
    locked_ = held_ != nullptr && game_->Started() &&
              ::WaitForMultipleObjects(2, either, FALSE, 60'000) == WAIT_OBJECT_0;
}

StoppedGame::~StoppedGame() {
    Release();
    ::CloseHandle(held_);
}

// The system lets the lock of an ended program go.
void StoppedGame::Release() {
    game_->Kill();
}

#else

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

StoppedGame::StoppedGame(const std::string& lockFile) {
    int held[2], release[2];
    if (::pipe(held) != 0 || ::pipe(release) != 0) {
        return;
    }
    pid_ = ::fork();
    if (pid_ == 0) {
        ::close(release[1]);
        ::close(held[0]);
        const int fd = ::open(lockFile.c_str(), O_RDWR);
        char c = fd >= 0 && ::flock(fd, LOCK_EX) == 0 ? 'L' : 'E';
        if (::write(held[1], &c, 1) == 1) {
            // Held until the test closes its end, or is gone.
            while (::read(release[0], &c, 1) > 0) {
            }
        }
        ::_exit(0);
    }
    release_ = release[1];
    ::close(release[0]);
    ::close(held[1]);
    char c = 0;
    locked_ = ::read(held[0], &c, 1) == 1 && c == 'L';
    ::close(held[0]);
}

StoppedGame::~StoppedGame() {
    Release();
}

void StoppedGame::Release() {
    if (release_ >= 0) {
        ::close(release_);
        release_ = -1;
        ::waitpid(pid_, nullptr, 0);
    }
}

#endif
