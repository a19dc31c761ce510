/*
 * Passes live messages between server instances through PostgreSQL's LISTEN and NOTIFY. Open makes
 * both connections, and Subscribe then starts one thread for each. Publish only puts a prefixed
 * message into a queue, which SendQueued empties into the database; Listen receives notifications,
 * drops those with its own prefix and hands the rest to the subscriber. The mutex guards the queue
 * and the stop flag, while each connection belongs to a single thread once they run.
 */
#include "PostgresRelay.h"

#include <libpq-fe.h>
#include <poll.h>
#include <unistd.h>

#include <iostream>
#include <random>

namespace backend {

namespace {

// The LISTEN and pg_notify statements spell this name out themselves, so a change must be made in
// all three places.
constexpr const char* kChannel = "fieldsales_live";
constexpr size_t kMaxPayload = 7999;  // NOTIFY's limit is 8000 bytes
constexpr size_t kMaxQueued = 4096;
constexpr auto kRetryDelay = std::chrono::seconds(1);

// Joins the line first and writes it in one go, so that lines from different threads are less
// likely to mix.
void Log(const std::string& line) { std::cerr << ("live relay: " + line + "\n"); }

std::string ErrorOf(PGconn* connection) {
    std::string message = PQerrorMessage(connection);
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
    return message;
}

// Runs one statement with at most one text parameter and reports only success; the reason for a
// failure stays on the connection for ErrorOf.
bool Run(PGconn* connection, const char* sql, const char* parameter = nullptr) {
    PGresult* result =
        PQexecParams(connection, sql, parameter ? 1 : 0, nullptr, &parameter, nullptr, nullptr, 0);
    bool ok = PQresultStatus(result) == PGRES_COMMAND_OK || PQresultStatus(result) == PGRES_TUPLES_OK;
    PQclear(result);
    return ok;
}

// A connection that listens on the channel, or null with the reason logged.
PGconn* ConnectListening(const std::string& url, std::string& error) {
    // libpq normally returns an object even when connecting fails. It holds the message, so the
    // error is copied before PQfinish frees it.
    PGconn* connection = PQconnectdb(url.c_str());
    if (PQstatus(connection) != CONNECTION_OK || !Run(connection, "LISTEN fieldsales_live")) {
        error = ErrorOf(connection);
        PQfinish(connection);
        return nullptr;
    }
    return connection;
}

// Only digits and a dash come before the colon, so the first colon in a payload ends the prefix,
// whatever the message contains.
std::string RandomInstanceId() {
    std::random_device random;
    return std::to_string(random()) + "-" + std::to_string(random()) + ":";
}

}  // namespace

struct PostgresRelay::Connections {
    PGconn* listening = nullptr;
    PGconn* publishing = nullptr;
    // Either pointer may be null, after a failed Open or while Listen is reconnecting; PQfinish
    // accepts that.
    ~Connections() {
        PQfinish(listening);
        PQfinish(publishing);
    }
};

engine::Result<std::unique_ptr<PostgresRelay>> PostgresRelay::Open(const std::string& url) {
    auto connections = std::make_unique<Connections>();
    std::string error;
    connections->listening = ConnectListening(url, error);
    if (!connections->listening) return engine::Error{"the live relay cannot listen: " + error};
    connections->publishing = PQconnectdb(url.c_str());
    if (PQstatus(connections->publishing) != CONNECTION_OK)
        return engine::Error{"the live relay cannot publish: " + ErrorOf(connections->publishing)};
    // The constructor is private, which rules out make_unique.
    auto relay = std::unique_ptr<PostgresRelay>(new PostgresRelay(std::move(connections), url));
    if (relay->wake_[0] < 0) return engine::Error{"the live relay cannot make its pipe"};
    return relay;
}

PostgresRelay::PostgresRelay(std::unique_ptr<Connections> connections, std::string url)
    : connections_(std::move(connections)), url_(std::move(url)), instance_(RandomInstanceId()) {
    if (::pipe(wake_) != 0) wake_[0] = wake_[1] = -1;
}

// Stops both threads before the pipe and the connections they use go away. The flag is set under
// the mutex so that SendQueued cannot miss it between testing and waiting. The byte in the pipe
// wakes Listen and is not read, so a poll that starts later returns at once too. Without a
// Subscribe there are no threads to join.
PostgresRelay::~PostgresRelay() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    queued_.notify_all();
    if (wake_[1] >= 0) (void)!::write(wake_[1], "x", 1);
    if (listener_.joinable()) listener_.join();
    if (publisher_.joinable()) publisher_.join();
    for (int fd : wake_)
        if (fd >= 0) ::close(fd);
}

// Call it once: assigning over a running std::thread ends the program. The subscriber is stored
// before the threads start because Listen reads it without the lock, and it is called on the
// listener thread.
void PostgresRelay::Subscribe(Subscriber subscriber) {
    subscriber_ = std::move(subscriber);
    listener_ = std::thread([this] { Listen(); });
    publisher_ = std::thread([this] { SendQueued(); });
}

void PostgresRelay::Publish(const std::string& text) {
    // The prefix counts towards the limit: with 20 bytes of it, a text of 7979 bytes still goes
    // out and 7980 does not.
    if (instance_.size() + text.size() > kMaxPayload) {
        Log("a message of " + std::to_string(text.size()) + " bytes is too large for other instances");
        return;
    }
    {
        std::lock_guard lock(mutex_);
        if (queue_.size() >= kMaxQueued) {
            queue_.pop_front();
            Log("the database is behind; dropped the oldest message for other instances");
        }
        queue_.push_back(instance_ + text);
    }
    queued_.notify_one();
}

void PostgresRelay::SendQueued() {
    std::unique_lock lock(mutex_);
    for (;;) {
        queued_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        // Stopping comes before the queue, so messages still waiting are not sent.
        if (stopping_) return;
        std::string payload = std::move(queue_.front());
        queue_.pop_front();
        // Released during the database call so that Publish can go on queueing meanwhile.
        lock.unlock();
        PGconn* connection = connections_->publishing;
        // Blocks this thread alone. A message that still fails is logged and not queued again.
        if (PQstatus(connection) != CONNECTION_OK) PQreset(connection);
        // The channel is fixed and the message a bound parameter, never part of the SQL text.
        if (!Run(connection, "SELECT pg_notify('fieldsales_live', $1)", payload.c_str()))
            Log("cannot publish: " + ErrorOf(connection));
        lock.lock();
    }
}

void PostgresRelay::Listen() {
    // A reference, so that a reconnect replaces the pointer which Connections frees at the end.
    PGconn*& connection = connections_->listening;
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (stopping_) return;
        }
        if (!connection) {
            std::string error;
            connection = ConnectListening(url_, error);
            if (!connection) {
                Log("cannot listen again: " + error);
                // Waits on the pipe and not in a sleep, so that the destructor can cut the
                // one-second delay short.
                pollfd wake{wake_[0], POLLIN, 0};
                ::poll(&wake, 1, static_cast<int>(std::chrono::milliseconds(kRetryDelay).count()));
                continue;
            }
        }
        // Built anew each round because a reconnect brings another socket.
        pollfd waits[2] = {{PQsocket(connection), POLLIN, 0}, {wake_[0], POLLIN, 0}};
        // An interrupted poll also lands here; the next round checks the stop flag and waits
        // again.
        if (::poll(waits, 2, -1) < 0) continue;
        if (waits[1].revents) continue;  // stopping
        if (!PQconsumeInput(connection)) {
            // Messages sent while the connection is down are lost; positions are sent again each second.
            Log("lost the connection: " + ErrorOf(connection));
            PQfinish(connection);
            connection = nullptr;
            continue;
        }
        // One wake-up can bring several notifications, so they are drained before the next poll.
        while (PGnotify* notify = PQnotifies(connection)) {
            std::string_view payload = notify->extra;
            // PostgreSQL also delivers a NOTIFY to the sender's own listening connection, hence
            // the prefix test. From another instance, "12-34:hello" reaches the subscriber as
            // "hello".
            if (std::string_view(notify->relname) == kChannel && !payload.starts_with(instance_)) {
                size_t colon = payload.find(':');
                if (colon != std::string_view::npos) subscriber_(std::string(payload.substr(colon + 1)));
            }
            // Freed last because `payload` points into it; the subscriber was given a copy.
            PQfreemem(notify);
        }
    }
}

}  // namespace backend
