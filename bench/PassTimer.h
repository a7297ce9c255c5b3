// GPU time of every pass of one frame, from timer queries read back after the frame. When asked, also the
// processor time of each pass, which needs the pass finished before and after it.
#pragma once

#include "app/Frame.h"

#include <array>

class PassTimer : public PassObserver {
  public:
    explicit PassTimer(bool finishEachPass);
    void begin(Pass pass) override;
    void end(Pass pass) override;
    // The processor milliseconds of the frame's passes; the next frame starts from zero.
    std::array<double, passCount> processorMilliseconds();
    // Passes a frame did not run (the clears-only floor runs none) read 0.
    std::array<double, passCount> milliseconds();

  private:
    bool processorPerPass;
    double processorStart = 0.0;
    std::array<unsigned int, passCount> queries{};
    std::array<bool, passCount> begun{};
    std::array<double, passCount> processor{};
};
