// Wakeups of a whole process: the kernel's count of context switches, inherited by every
// thread the process starts, so threads that have ended still count. Reading each thread's
// own count instead misses every thread that is gone by the time it is read.
#pragma once

#include <sys/types.h>

namespace wakeups {

class Counter {
public:
    Counter() = default;
    Counter(const Counter&) = delete;
    Counter& operator=(const Counter&) = delete;
    ~Counter();

    // Before the process starts any thread (Process::Options::before_program); throws
    // std::runtime_error when the kernel gives no counter.
    void attach(pid_t pid);
    // Context switches so far, of all the threads the process has had since attach().
    long count() const;

private:
    int counter_ = -1;
};

}  // namespace wakeups
