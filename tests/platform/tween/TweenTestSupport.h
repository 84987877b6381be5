#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/NumericProperties.h"
#include "platform/core/Trackable.h"
#include "platform/tween/Timeline.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenEngine.h"

namespace tweentest {

// A target with a few display-like properties; every write is logged.
class Box : public platform::NumericProperties, public platform::Trackable {
public:
    Box() : values_{{"x", 0}, {"y", 0}, {"alpha", 1}, {"visible", 1}, {"scaleX", 1}} {}
    bool hasNumericProperty(const std::string& n) const override { return values_.count(n) != 0; }
    double getNumericProperty(const std::string& n) const override { return values_.at(n); }
    void setNumericProperty(const std::string& n, double v) override {
        values_.at(n) = v;
        ++writes;
    }
    double operator[](const std::string& n) const { return values_.at(n); }
    void put(const std::string& n, double v) { values_.at(n) = v; }
    void dispose() { expireTracker(); }
    int writes = 0;

private:
    std::map<std::string, double> values_;
};

// Runs on the main frame loop and engine with a virtual clock at 10 frames a
// second (a frame every 100 ms). Each test starts its clock later than the one
// before, so the shared loop never waits for a frame time left over from it.
class TweenTest : public ::testing::Test {
protected:
    static double freshStart() {
        static double base = 0;
        base += 1e7;
        return base;
    }
    TweenTest() : clock(freshStart()) { loop.setFrameRate(10); }
    ~TweenTest() override { engine.killAll(); }

    // Moves the clock on by `ms`, running the frames on the way.
    void advance(double ms) { loop.advance(ms); }

    platform::ScopedVirtualClock clock;
    platform::FrameLoop& loop = platform::FrameLoop::main();
    platform::TweenEngine& engine = platform::TweenEngine::main();
};

}  // namespace tweentest
