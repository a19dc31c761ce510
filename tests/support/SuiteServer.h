#pragma once
// One reference back-end for a whole test suite: started before the suite's first test, stopped after its
// last. `Base` is the fixture it sits on (a plain test or the store fixture); a test fails at once when the
// back-end did not start. Its tests put a user in place without signing in, so the back-end lets requests
// without a session token through (--allow-tokenless); the app's own sign-in is tested end to end against
// a back-end that requires the token.

#include <gtest/gtest.h>

#include <string>

#include "support/ServerProcess.h"

namespace testing_support {

template <class Base = ::testing::Test>
class SuiteServer : public Base {
protected:
    static void SetUpTestSuite() {
        server_ = new ServerProcess();
        server_->AddArguments({"--allow-tokenless"});
        startError_ = server_->Start();
    }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }
    void SetUp() override {
        ASSERT_EQ(startError_, "");
        Base::SetUp();
    }

    static inline ServerProcess* server_ = nullptr;
    static inline std::string startError_;
};

}  // namespace testing_support
