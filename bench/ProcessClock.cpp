/*
 * Thin wrappers over the system's clocks and usage counters, converted to seconds and MiB.
 */
#include "ProcessClock.h"

#include <ctime>
#ifdef __linux__
#include <sys/resource.h>
#endif

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double processorSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double peakResidentMiB() {
#ifdef __linux__
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux reports the peak in KiB, so 204800 becomes 200 MiB.
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
#else
    return 0.0;
#endif
}
