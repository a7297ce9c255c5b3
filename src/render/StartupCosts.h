// Wall time spent on the expensive kinds of start-up work, summed for the start-up benchmark.
#pragma once

#include <chrono>

struct StartupCosts {
    double shaderBuildSeconds = 0.0;
    double modelImportSeconds = 0.0;
};

extern StartupCosts startupCosts;

// Adds the lifetime of the object to one of the sums.
class CostTimer {
  public:
    explicit CostTimer(double& total) : sink(total), start(std::chrono::steady_clock::now()) {}
    ~CostTimer() { sink += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); }
    CostTimer(const CostTimer&) = delete;
    CostTimer& operator=(const CostTimer&) = delete;

  private:
    double& sink;
    std::chrono::steady_clock::time_point start;
};
