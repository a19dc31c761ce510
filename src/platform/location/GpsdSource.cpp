#include "platform/location/GpsdSource.h"

#include <gps.h>
#include <sys/socket.h>

#include <cerrno>

#include "engine/Log.h"
#include "platform/location/GpsdReport.h"

namespace platform {
namespace {

constexpr double kRetrySeconds = 5;
// Bounds the work of one frame when the daemon has queued a burst of reports.
constexpr int kMaxReadsPerPoll = 32;
constexpr size_t kMaxLine = 1 << 16;

}  // namespace

struct GpsdSource::Connection {
    gps_data_t data{};
    bool opened = false;
    std::string pending;  // received text after the last complete line
    ~Connection() {
        if (!opened) return;
        gps_stream(&data, WATCH_DISABLE, nullptr);
        gps_close(&data);
    }
};

GpsdSource::GpsdSource(std::string host, std::string port) : host_(std::move(host)), port_(std::move(port)) {}

GpsdSource::~GpsdSource() = default;

engine::Result<void> GpsdSource::Connect() {
    auto connection = std::make_unique<Connection>();
    // The connection is made at once; gpsd normally runs on this machine, so this does not hold up a frame.
    if (gps_open(host_.c_str(), port_.c_str(), &connection->data) != 0)
        return engine::Error{std::string("cannot reach gpsd at ") + host_ + ":" + port_ + ": " +
                             gps_errstr(errno)};
    // Set before the watch request, so that a refused request still closes the socket when
    // `connection` goes out of scope.
    connection->opened = true;
    if (gps_stream(&connection->data, WATCH_ENABLE | WATCH_JSON, nullptr) != 0)
        return engine::Error{"gpsd refused the watch request"};
    connection_ = std::move(connection);
    return {};
}

engine::Result<void> GpsdSource::Open(double now) {
    if (auto connected = Connect(); !connected) return connected;
    open_ = true;
    retryAt_ = now;
    return {};
}

void GpsdSource::Close() {
    connection_.reset();
    open_ = false;
}

std::vector<GeoPoint> GpsdSource::Poll(double now) {
    std::vector<GeoPoint> fixes;
    if (!open_) return fixes;
    if (!connection_) {
        if (now < retryAt_) return fixes;
        retryAt_ = now + kRetrySeconds;
        if (!Connect()) return fixes;
        engine::Log::Debug("location: gpsd is back at " + host_ + ":" + port_);
    }
    // The lines are read here rather than by gps_read: see ReadGpsdReport.
    gps_data_t& data = connection_->data;
    std::string& pending = connection_->pending;
    for (int i = 0; i < kMaxReadsPerPoll && gps_waiting(&data, 0); ++i) {
        char chunk[4096];
        ssize_t got = ::recv(data.gps_fd, chunk, sizeof chunk, MSG_DONTWAIT);
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) break;
        if (got <= 0) {
            engine::Log::Warning("location: lost gpsd at " + host_ + ":" + port_ + ", trying again");
            connection_.reset();
            retryAt_ = now + kRetrySeconds;
            break;
        }
        pending.append(chunk, static_cast<size_t>(got));
        for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1))
            if (auto fix = ReadGpsdReport(std::string_view(pending).substr(0, end))) fixes.push_back(*fix);
        if (pending.size() > kMaxLine) pending.clear();  // no line of the daemon's is this long
    }
    return fixes;
}

std::string GpsdSource::Describe() const { return "gpsd " + host_ + ":" + port_; }

}  // namespace platform
