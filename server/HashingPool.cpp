#include "HashingPool.h"

#include <algorithm>
#include <boost/asio/post.hpp>
#include <boost/asio/thread_pool.hpp>
#include <mutex>
#include <thread>

namespace backend {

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

void HashingPool::Post(std::function<void()> work) { boost::asio::post(state_->pool, std::move(work)); }

unsigned HashingPool::DefaultThreads() { return std::max(2u, std::thread::hardware_concurrency() / 2); }

}  // namespace backend
