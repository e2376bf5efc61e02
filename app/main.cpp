// The executable: the program body on the real backend.

#include "SdlBackend.h"
#include "app/CommandLine.h"
#include "app/Startup.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    if (const std::optional<int> exitCode = ApplyCommandLine(argc, argv))
        return *exitCode;
    std::unique_ptr<ui::Backend> backend;
    try {
        // The main window's outer size: large screens show the game scaled while it fits.
        backend = std::make_unique<ui::SdlBackend>(ui::TSize{1152, 677});
    } catch (const std::exception& e) {
        // Without a display there is no window to show the reason in.
        std::fprintf(stderr, "skarnvolder: %s\n", e.what());
        return 1;
    }
    return StartProgram(std::move(backend));
}
