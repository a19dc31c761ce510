#pragma once
// A fresh engine per test, ticked by hand in fixed 1/60 s frames on a virtual clock.

#include <gtest/gtest.h>

#include "engine/Engine.h"

namespace testing_support {

class EngineFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void Frames(int count = 1, double seconds = kFrame) {
        for (int i = 0; i < count; ++i) engine.Tick(seconds, input);
    }
    // Loads `name` and applies it, as the end of one frame does.
    void LoadScene(const std::string& name) {
        ASSERT_TRUE(engine.scenes().LoadScene(name));
        Frames();
    }

    engine::Engine engine;
    engine::FrameInput input;
};

}  // namespace testing_support
