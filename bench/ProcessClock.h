// The benchmark's clocks: wall time, the processor time of the whole process, and its peak memory.
#pragma once

#include <chrono>

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start);
// Summed over the threads, so a machine busy with other work disturbs it less than the wall time.
double processorSeconds();
// 0 where the system does not say.
double peakResidentMiB();
