// The executable: the program body on the real backend.

#include "SdlBackend.h"
#include "app/Startup.h"

#include <cstdio>
#include <exception>

int main() {
    std::unique_ptr<ui::Backend> backend;
    try {
        backend = std::make_unique<ui::SdlBackend>();
    } catch (const std::exception& e) {
        // Without a display there is no window to show the reason in.
        std::fprintf(stderr, "skarnvolder: %s\n", e.what());
        return 1;
    }
    return StartProgram(std::move(backend));
}
