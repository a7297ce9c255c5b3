// The benchmark proper: the frame against its two floors at every tour time, the profile when asked, and
// the summary lines.
#pragma once

#include "Options.h"

class Scene;

void runBenchmark(Scene& scene, const Options& options);
