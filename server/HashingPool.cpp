#include "HashingPool.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <boost/asio/post.hpp>
#include <boost/asio/thread_pool.hpp>
#include <mutex>

#include "UsableCores.h"

namespace backend {
namespace {

// A hash takes what the I/O threads leave: a sign-in may wait a little, the request beside it should not.
void YieldToTheIoThreads() {
    thread_local bool lowered = false;
    if (lowered) return;
    lowered = true;
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), 10);
}

}  // namespace

struct HashingPool::State {
    explicit State(unsigned threads) : pool(threads) {}
    boost::asio::thread_pool pool;
    std::once_flag joined;
};

HashingPool::HashingPool(unsigned threads) : state_(std::make_unique<State>(std::max(1u, threads))) {}

HashingPool::~HashingPool() { Join(); }

void HashingPool::Join() {
    std::call_once(state_->joined, [this] { state_->pool.join(); });
}

void HashingPool::Post(std::function<void()> work) {
    boost::asio::post(state_->pool, [work = std::move(work)] {
        YieldToTheIoThreads();
        work();
    });
}

unsigned HashingPool::DefaultThreads() { return std::max(2u, UsableCores()); }

}  // namespace backend
