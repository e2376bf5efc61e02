// The executable: the program body on the real backend.

#include "Project1.h"
#include "SdlBackend.h"

#include <cstdio>
#include <exception>

int main() {
    std::unique_ptr<ui::Backend> backend;
    try {
        // The main window's outer size: large screens show the game scaled while it fits.
        backend = std::make_unique<ui::SdlBackend>(ui::TSize{1152, 677});
    } catch (const std::exception& e) {
        // Without a display there is no window to show the reason in.
        std::fprintf(stderr, "skarnvolder: %s\n", e.what());
        return 1;
    }
    return Project1Main(std::move(backend));
}
