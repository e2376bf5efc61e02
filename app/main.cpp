// The executable: the program body on the real backend.

#include "app/CommandLine.h"
#include "app/Startup.h"
#include "platform/sdl/Scale.h"
#include "platform/sdl/SdlBackend.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <system_error>

namespace {
int OutOfMemory() {
    std::fprintf(stderr, "skarnvolder: not enough memory\n");
    return 1;
}

// A thread that cannot get its stack fails with EAGAIN: the same shortage as a failed new.
bool IsOutOfMemory(const std::system_error& e) {
    return e.code() == std::errc::resource_unavailable_try_again ||
           e.code() == std::errc::not_enough_memory;
}
// A scale asked for that does not fit the screen gives way to a smaller one: say which.
void TellScaleGivenWay(const ui::SdlBackend& backend) {
    const char* setting = std::getenv("SKARNVOLDER_SCALE");
    const int asked = ui::sdl::AskedScale(setting ? setting : "");
    if (asked > backend.Scale()) {
        std::fprintf(stderr, "skarnvolder: scale %d does not fit the screen, showing scale %d\n",
                     asked, backend.Scale());
    }
}
} // namespace

int main(int argc, char** argv) {
    // A setgid installation: the group opens the shared files and goes, before any library
    // can run code that the player chooses.
    if (!TakeSharedFiles()) {
        std::fprintf(stderr, "skarnvolder: cannot give up the group privilege\n");
        return 1;
    }
    try {
        if (const std::optional<int> exitCode = ApplyCommandLine(argc, argv)) {
            return *exitCode;
        }
        std::unique_ptr<ui::SdlBackend> backend;
        try {
            // The main window's outer size: large screens show the game scaled while it fits.
            backend = std::make_unique<ui::SdlBackend>(ui::TSize{1152, 677});
            TellScaleGivenWay(*backend);
        } catch (const std::bad_alloc&) {
            return OutOfMemory();
        } catch (const std::system_error& e) {
            if (IsOutOfMemory(e)) {
                return OutOfMemory();
            }
            std::fprintf(stderr, "skarnvolder: %s\n", e.what());
            return 1;
        } catch (const std::exception& e) {
            // Without a display there is no window to show the reason in.
            std::fprintf(stderr, "skarnvolder: %s\n", e.what());
            return 1;
        }
        return StartProgram(std::move(backend));
    } catch (const std::bad_alloc&) {
        return OutOfMemory();
    } catch (const std::system_error& e) {
        if (!IsOutOfMemory(e)) {
            throw;
        }
        return OutOfMemory();
    }
}
