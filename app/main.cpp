// The executable: the program body on the real backend.

#include "Privilege.h"
#include "Project1.h"
#include "SdlBackend.h"

#include <cstdio>
#include <exception>
#include <new>

namespace {
int OutOfMemory() {
    std::fprintf(stderr, "skarnvolder: not enough memory\n");
    return 1;
}
} // namespace

int main() {
    // A setgid installation: everything but the best-list file calls runs as the player.
    if (!ui::DropGroupPrivilege()) {
        std::fprintf(stderr, "skarnvolder: cannot give up the group privilege\n");
        return 1;
    }
    std::unique_ptr<ui::Backend> backend;
    try {
        backend = std::make_unique<ui::SdlBackend>();
    } catch (const std::bad_alloc&) {
        return OutOfMemory();
    } catch (const std::exception& e) {
        // Without a display there is no window to show the reason in.
        std::fprintf(stderr, "skarnvolder: %s\n", e.what());
        return 1;
    }
    try {
        return Project1Main(std::move(backend));
    } catch (const std::bad_alloc&) {
        return OutOfMemory();
    }
}
