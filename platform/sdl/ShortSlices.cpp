#include "platform/sdl/ShortSlices.h"

#include <cerrno>
#include <cstdint>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace ui::sdl {

namespace {

// The kernel's struct sched_attr (its first version); the C library declares none.
struct SchedAttr {
    std::uint32_t size;
    std::uint32_t policy;
    std::uint64_t flags;
    std::int32_t nice;
    std::uint32_t priority;
    std::uint64_t runtime; // for the normal policy: the slice asked for, in nanoseconds
    std::uint64_t deadline;
    std::uint64_t period;
};

constexpr std::uint64_t kResetOnFork = 0x01;
constexpr std::uint64_t kSliceNs = 100'000; // the shortest the kernel grants

} // namespace

void AskForShortSlices() {
#ifdef SYS_sched_setattr
    // The call sets the niceness too: it keeps the one the program was started with.
    errno = 0;
    const int nice = ::getpriority(PRIO_PROCESS, 0);
    if (errno != 0) {
        return;
    }
    SchedAttr attr{};
    attr.size = sizeof attr;
    attr.policy = SCHED_OTHER;
    attr.flags = kResetOnFork;
    attr.nice = nice;
    attr.runtime = kSliceNs;
    ::syscall(SYS_sched_setattr, 0, &attr, 0);
#endif
}

} // namespace ui::sdl
