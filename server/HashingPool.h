#pragma once
// Threads of their own for the slow password hash, so that a crowd signing in at once does not hold up
// the I/O threads and every other request with them.

#include <functional>
#include <memory>

namespace backend {

class HashingPool {
public:
    explicit HashingPool(unsigned threads);
    ~HashingPool();
    HashingPool(const HashingPool&) = delete;
    HashingPool& operator=(const HashingPool&) = delete;

    void Post(std::function<void()> work);
    // Waits for the work already handed in; call it while whatever that work uses still exists.
    void Join();

    // One per core it may run on, at least two, each at a lower priority than the I/O threads: a burst of
    // sign-ins uses every core the requests beside it leave idle.
    static unsigned DefaultThreads();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace backend
