// The gpsd source against a real daemon fed an NMEA log by gpsfake: the location service reports the logged
// positions, and it picks the daemon up again after it went away.

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/Time.h"
#include "platform/location/GpsdReport.h"
#include "platform/location/GpsdSource.h"
#include "platform/location/Location.h"

// Handed to posix_spawn so that gpsfake inherits the test's environment, PATH included.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

struct Fix {
    double lon, lat;
};

// Tries each PATH directory in turn and returns the first executable match, or an empty string, on
// which SetUp skips the test.
std::string FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    for (size_t start = 0; start <= dirs.size();) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        fs::path candidate = fs::path(dirs.substr(start, end - start)) / name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return {};
}

// "$BODY*HH" with the XOR checksum of BODY.
std::string Sentence(const std::string& body) {
    unsigned sum = 0;
    // The cast keeps a negative char from spreading its sign bits over the sum, which has to fit
    // two hex digits.
    for (char c : body) sum ^= static_cast<unsigned char>(c);
    char tail[8];
    std::snprintf(tail, sizeof tail, "*%02X\r\n", sum);
    return "$" + body + tail;
}

// ddmm.mmmm,H for NMEA.
std::string Degrees(double value, int degreeDigits, char positive, char negative) {
    double magnitude = std::fabs(value);
    int whole = static_cast<int>(magnitude);
    char text[32];
    // Minutes are the fraction of a degree times 60, padded to two digits before the point.
    // Latitude -6.1754 with two degree digits gives 0610.5240,S and longitude 106.8272 with three
    // gives 10649.6320,E.
    std::snprintf(text, sizeof text, "%0*d%07.4f,%c", degreeDigits, whole, (magnitude - whole) * 60,
                  value < 0 ? negative : positive);
    return text;
}

// One GGA and one RMC per fix, a second apart.
std::string NmeaLog(const std::vector<Fix>& fixes) {
    std::string log;
    for (size_t i = 0; i < fixes.size(); ++i) {
        char time[32];
        std::snprintf(time, sizeof time, "0300%02u.00", static_cast<unsigned>(i % 60));
        // NMEA puts latitude first, while Fix holds longitude first.
        std::string where = Degrees(fixes[i].lat, 2, 'N', 'S') + "," + Degrees(fixes[i].lon, 3, 'E', 'W');
        log += Sentence("GPGGA," + std::string(time) + "," + where + ",1,08,0.9,10.0,M,0.0,M,,");
        log += Sentence("GPRMC," + std::string(time) + ",A," + where + ",0.5,90.0,150326,,,A");
    }
    return log;
}

// A loopback port that was free a moment ago.
int FreePort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    // Stays 0 if binding fails, which SetUp asserts against.
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

int Connect(int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return fd;
    ::close(fd);
    return -1;
}

// Whether the daemon on `port` has a device: its answer to ?DEVICES names a path. Reads for a second at most.
bool HoldsADevice(int port) {
    int fd = Connect(port);
    if (fd < 0) return false;
    timeval wait{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    const std::string ask = "?DEVICES;\n";
    bool sent = ::send(fd, ask.data(), ask.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(ask.size());
    std::string answer;
    char chunk[1024];
    auto complete = [&answer] {
        size_t devices = answer.find("\"class\":\"DEVICES\"");
        return devices != std::string::npos && answer.find('\n', devices) != std::string::npos;
    };
    for (ssize_t n; sent && !complete() && (n = ::recv(fd, chunk, sizeof chunk, 0)) > 0;)
        answer.append(chunk, static_cast<size_t>(n));
    ::close(fd);
    size_t devices = answer.find("\"class\":\"DEVICES\"");
    return devices != std::string::npos && answer.find("\"path\"", devices) != std::string::npos;
}

// gpsfake and the gpsd it runs, in a process group of their own so that both go at the end.
class GpsFake {
public:
    GpsFake(const std::string& program, const fs::path& log, int port, const fs::path& output) {
        std::vector<std::string> arguments{program,     "-q", "-c", "0.1", "-P", std::to_string(port),
                                           log.string()};
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                         0600);
        posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attributes, 0);
        if (::posix_spawn(&pid_, program.c_str(), &files, &attributes, argv.data(), environ) != 0) pid_ = -1;
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&files);
    }
    ~GpsFake() { Stop(); }
    bool started() const { return pid_ > 0; }
    void Stop() {
        if (pid_ <= 0) return;
        ::kill(-pid_, SIGTERM);
        for (int i = 0; i < 50 && ::waitpid(pid_, nullptr, WNOHANG) == 0; ++i)
            std::this_thread::sleep_for(20ms);
        ::kill(-pid_, SIGKILL);
        ::waitpid(pid_, nullptr, WNOHANG);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
};

class GpsdSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        program_ = FindProgram("gpsfake");
        if (program_.empty())
            GTEST_SKIP() << "gpsfake is not installed (Debian packages gpsd and gpsd-clients)";
        dir_ = fs::temp_directory_path() / ("gpsd-source-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        // One port serves the whole test, since the source is built with it and each later daemon
        // has to come up there.
        port_ = FreePort();
        ASSERT_NE(port_, 0);
        location_ = std::make_unique<platform::Location>(
            clock_, std::make_unique<platform::GpsdSource>("127.0.0.1", std::to_string(port_)));
        location_->onLocationChanged.AddListener([this](engine::Vector2 p) { reported_.push_back(p); });
    }
    void TearDown() override {
        // The daemon is stopped before its output is read and its directory removed.
        fake_.reset();
        if (HasFailure() && fs::exists(dir_ / "gpsfake.txt")) {
            std::ifstream output(dir_ / "gpsfake.txt");
            std::cerr << "gpsfake said:\n" << output.rdbuf() << "\n";
        }
        // TearDown also runs after a skip, when no directory was ever set.
        if (!dir_.empty()) fs::remove_all(dir_);
    }

    // Replaces the daemon with a new one replaying `fixes` over and over, and waits until it holds the log's
    // device. gpsfake hands the device over through the daemon's control socket as soon as that socket's file
    // exists, which can be a moment before the daemon listens on it; the hand-off is then lost without a word
    // and the daemon never reports anything, so a daemon without a device is started again.
    void Feed(const std::vector<Fix>& fixes, const std::string& name) {
        fs::path log = dir_ / name;
        std::ofstream(log, std::ios::binary) << NmeaLog(fixes);
        for (int attempt = 0; attempt < 3; ++attempt) {
            fake_.reset();
            fake_ = std::make_unique<GpsFake>(program_, log, port_, dir_ / "gpsfake.txt");
            ASSERT_TRUE(fake_->started());
            auto deadline = std::chrono::steady_clock::now() + 10s;
            while (!HoldsADevice(port_) && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(50ms);
            if (HoldsADevice(port_)) return;
        }
        FAIL() << "gpsfake's daemon on port " << port_ << " never held the log's device";
    }
    // Frames, each a quarter second of engine time, until `fix` was reported; the daemon feeds in real time.
    bool Reported(Fix fix, std::chrono::seconds limit = 20s) {
        auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            clock_.unscaledTime += 0.25;
            location_->FrameBegin();
            for (engine::Vector2 p : reported_)
                if (std::fabs(p.x - fix.lon) < 1e-4 && std::fabs(p.y - fix.lat) < 1e-4) return true;
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }

    std::string program_;
    fs::path dir_;
    int port_ = 0;
    engine::Time clock_;
    std::unique_ptr<platform::Location> location_;
    // Grows through the whole test and is never cleared, so it holds the reports of both daemons.
    std::vector<engine::Vector2> reported_;
    std::unique_ptr<GpsFake> fake_;
};

TEST_F(GpsdSourceTest, ReportsTheLoggedFixesAndPicksTheDaemonUpAgainAfterItWentAway) {
    const std::vector<Fix> jakarta{{106.8272, -6.1754}, {106.8290, -6.1755}, {106.8310, -6.1756}};
    ASSERT_NO_FATAL_FAILURE(Feed(jakarta, "jakarta.nmea"));
    location_->SetEnabled(true);
    location_->Start();
    ASSERT_TRUE(location_->IsRunning()) << "the source did not open";
    for (Fix fix : jakarta) EXPECT_TRUE(Reported(fix)) << fix.lon << "," << fix.lat << " never reported";
    // Nothing but the logged positions: the replay starts over, so every report is one of them.
    for (engine::Vector2 p : reported_)
        EXPECT_TRUE(std::any_of(
            jakarta.begin(), jakarta.end(),
            [&](Fix f) { return std::fabs(p.x - f.lon) < 1e-4 && std::fabs(p.y - f.lat) < 1e-4; }))
            << p.x << "," << p.y;

    // The daemon goes away and another one comes up on the same port with another route.
    fake_->Stop();
    const std::vector<Fix> bandung{{107.6091, -6.9175}, {107.6135, -6.8865}};
    ASSERT_NO_FATAL_FAILURE(Feed(bandung, "bandung.nmea"));
    EXPECT_TRUE(Reported(bandung[1])) << "no fix after the daemon came back";
}

// One line of the daemon's JSON, which libgps's reader would take with any number for a coordinate or never
// return from.
TEST(GpsdReport, OnlyA2DFixOnTheGlobeCounts) {
    struct Case {
        const char* line;
        std::optional<Fix> fix;
    } cases[] = {
        {R"({"class":"TPV","mode":3,"lat":-6.1754,"lon":106.8272})", Fix{106.8272, -6.1754}},
        {R"({"class":"TPV","mode":2,"lat":90,"lon":-180})", Fix{-180, 90}},
        {R"({"class":"TPV","mode":1,"lat":-6.1754,"lon":106.8272})", std::nullopt},
        {R"({"class":"TPV","mode":3,"lat":90.5,"lon":106.8272})", std::nullopt},
        {R"({"class":"TPV","mode":3,"lat":-6.1754,"lon":-180.5})", std::nullopt},
        {R"({"class":"TPV","mode":3,"lat":1e28,"lon":1e28})", std::nullopt},
        {R"({"class":"SKY","satellites":[]})", std::nullopt},
        {R"({"class":"TPV","mode":"3","lat":-6.1754,"lon":106.8272})", std::nullopt},
        {R"({"class":"TPV","mode":3,"lat":"-6.1754","lon":106.8272})", std::nullopt},
        {R"({"class"{"class":"TPV","mode":3,"lat":1,"lon":1})", std::nullopt},
        {R"({"class":"TPV","mode":3,"lat":1,"lon":2,"devic&s":[{"class":"DEVICE"}]})", Fix{2, 1}},
    };
    for (const Case& c : cases) {
        auto fix = platform::ReadGpsdReport(c.line);
        ASSERT_EQ(fix.has_value(), c.fix.has_value()) << c.line;
        if (!fix) continue;
        EXPECT_DOUBLE_EQ(fix->lon, c.fix->lon) << c.line;
        EXPECT_DOUBLE_EQ(fix->lat, c.fix->lat) << c.line;
    }
}

}  // namespace
