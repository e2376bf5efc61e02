/*
 * Starts the running executable a second time and keeps its process handle, through which Wait and
 * Kill act. The handle stays null when the start fails, and Wait, Kill and the destructor each
 * test for that first.
 */
#include "ProgramAgain.h"

#ifdef _WIN32

#include <filesystem>
#include <windows.h>

namespace {
std::wstring Wide(const std::string& s) {
    return std::filesystem::path(s).wstring();
}
} // namespace

ProgramAgain::ProgramAgain(const std::string& variable, const std::string& job,
                           const std::string& arguments) {
    wchar_t self[MAX_PATH];
    const DWORD length = ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    // A result equal to the buffer size means the path was cut short, so it can't be used.
    if (length == 0 || length == MAX_PATH) {
        return;
    }
    std::wstring command = L"\"" + std::wstring(self) + L"\"";
    if (!arguments.empty()) {
        command += L" " + Wide(arguments);
    }
    // The variable is inherited by the new run only: it goes again at once.
    ::SetEnvironmentVariableW(Wide(variable).c_str(), Wide(job).c_str());
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // CreateProcessW may write into the command line, hence the mutable data(). The null
    // environment makes the child inherit this process's, including the variable just set.
    const BOOL started = ::CreateProcessW(self, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                          nullptr, &startup, &process);
    ::SetEnvironmentVariableW(Wide(variable).c_str(), nullptr);
    if (started) {
        ::CloseHandle(process.hThread);
        process_ = process.hProcess;
    }
}

ProgramAgain::~ProgramAgain() {
    if (process_ != nullptr) {
        Kill();
        ::CloseHandle(process_);
    }
}

std::optional<unsigned long> ProgramAgain::Wait(unsigned long ms) {
    DWORD code = 0;
    // A timeout also gives nullopt and leaves the handle open, so Wait can be called again; 0 ms
    // only polls.
    if (process_ == nullptr || ::WaitForSingleObject(process_, ms) != WAIT_OBJECT_0 ||
        !::GetExitCodeProcess(process_, &code)) {
        return std::nullopt;
    }
    return code;
}

void ProgramAgain::Kill() {
    if (process_ != nullptr) {
        ::TerminateProcess(process_, 9);
        ::WaitForSingleObject(process_, INFINITE);
    }
}

#endif
