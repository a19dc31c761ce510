// With FIELDSALES_TEST_POSTGRES set, every server of the suite runs on PostgreSQL; when PostgreSQL is not
// installed the whole suite skips and says why.

#include <gtest/gtest.h>

#include "fixtures/ServerProcess.h"

namespace server_tests {
namespace {

class StoreEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (std::string reason = testing_support::ServerProcess::SkipReason(); !reason.empty())
            GTEST_SKIP() << reason;
    }
};

[[maybe_unused]] const auto* const kRegistered = ::testing::AddGlobalTestEnvironment(new StoreEnvironment);

}  // namespace
}  // namespace server_tests
