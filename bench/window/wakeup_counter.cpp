/*
 * Counts a process's context switches through one Linux perf event descriptor, which attach()
 * opens, count() reads and the destructor closes. Reading before a successful attach() throws.
 */
#include "bench/window/wakeup_counter.h"

#include <linux/perf_event.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

namespace wakeups {

Counter::~Counter() {
    if (counter_ >= 0) close(counter_);
}

void Counter::attach(pid_t pid) {
    perf_event_attr attributes;
    // Zeroed first, so that every option not set below stays off.
    std::memset(&attributes, 0, sizeof attributes);
    attributes.size = sizeof attributes;
    attributes.type = PERF_TYPE_SOFTWARE;
    attributes.config = PERF_COUNT_SW_CONTEXT_SWITCHES;
    // Every thread started later counts into this one, and adds its count when it ends.
    attributes.inherit = 1;
    // Called by number, as glibc has no wrapper; the first -1 follows the process on any CPU, the
    // second puts the event in no group.
    const long opened =
        syscall(SYS_perf_event_open, &attributes, pid, -1, -1, PERF_FLAG_FD_CLOEXEC);
    if (opened < 0) {
        throw std::runtime_error(std::string("no context switch counter: ") + std::strerror(errno));
    }
    counter_ = static_cast<int>(opened);
}

long Counter::count() const {
    uint64_t value = 0;
    if (counter_ < 0 || read(counter_, &value, sizeof value) != sizeof value) {
        throw std::runtime_error("the context switch counter could not be read");
    }
    return static_cast<long>(value);
}

}  // namespace wakeups
