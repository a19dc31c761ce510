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

    // Half the cores, at least two: sign-ins come in bursts, but the I/O threads need cores too.
    static unsigned DefaultThreads();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace backend
