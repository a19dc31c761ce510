#pragma once
// The live relay across instances that share one PostgreSQL: every relayed message goes out as a NOTIFY on
// one channel and every instance LISTENs on it. One connection listens, on a thread of its own; another
// publishes, from a queue, so that an I/O thread never waits for the database. A message carries the
// sending instance's id, so that an instance skips its own. NOTIFY takes at most 8000 bytes: a larger
// message stays with the connections of its own instance, and a full queue drops the oldest, both logged.

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "LiveRelay.h"
#include "engine/Result.h"

namespace backend {

class PostgresRelay : public LiveRelay {
public:
    // Listening has begun when this returns, so that nothing published afterwards is missed.
    static engine::Result<std::unique_ptr<PostgresRelay>> Open(const std::string& url);
    ~PostgresRelay() override;

    void Publish(const std::string& text) override;
    void Subscribe(Subscriber subscriber) override;

private:
    struct Connections;
    PostgresRelay(std::unique_ptr<Connections> connections, std::string url);
    void Listen();
    void SendQueued();

    std::unique_ptr<Connections> connections_;
    std::string url_;
    std::string instance_;    // the prefix of this instance's messages
    int wake_[2] = {-1, -1};  // a pipe that ends the listener's wait

    std::mutex mutex_;
    std::condition_variable queued_;
    std::deque<std::string> queue_;
    Subscriber subscriber_;
    bool stopping_ = false;
    std::thread listener_;
    std::thread publisher_;
};

}  // namespace backend
