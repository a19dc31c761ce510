/*
 * Checks that the core count and the default number of hashing threads follow the CPU affinity
 * mask, by narrowing the mask on a separate thread and asking again.
 */
#include <gtest/gtest.h>
#include <sched.h>

#include <thread>
#include <vector>

#include "HashingPool.h"
#include "UsableCores.h"

namespace backend {
namespace {

std::vector<int> AllowedCpus() {
    cpu_set_t set;
    CPU_ZERO(&set);
    EXPECT_EQ(::sched_getaffinity(0, sizeof set, &set), 0);
    std::vector<int> cpus;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &set)) cpus.push_back(cpu);
    return cpus;
}

// On a thread of its own, so that the test process keeps its mask.
TEST(UsableCoresTest, ThreadCountsFollowTheAffinityMaskNotTheMachine) {
    std::vector<int> allowed = AllowedCpus();
    EXPECT_EQ(UsableCores(), allowed.size());
    // The larger case below picks three CPUs from the allowed list.
    if (allowed.size() < 3) GTEST_SKIP() << "needs three cores to narrow the mask";
    std::thread([&] {
        struct Case {
            size_t cores;
            unsigned hashingThreads;  // at least two
        };
        // One core still gives two hashing threads, the minimum; three cores give three.
        for (Case c : {Case{1, 2}, Case{3, 3}}) {
            cpu_set_t narrowed;
            CPU_ZERO(&narrowed);
            // Takes CPU numbers from the list read earlier, because allowed CPUs need not be
            // numbered from 0 without gaps.
            for (size_t i = 0; i < c.cores; ++i) CPU_SET(allowed[i], &narrowed);
            ASSERT_EQ(::sched_setaffinity(0, sizeof narrowed, &narrowed), 0);
            EXPECT_EQ(UsableCores(), c.cores);
            EXPECT_EQ(HashingPool::DefaultThreads(), c.hashingThreads);
        }
    }).join();
}

}  // namespace
}  // namespace backend
