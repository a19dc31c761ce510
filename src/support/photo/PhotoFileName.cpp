/*
 * Builds photo names from a tick count and free text, passing each finished name through
 * SafePhotoName so that the separators and the inserted text are cleaned together.
 */
#include "support/photo/PhotoFileName.h"

#include <chrono>
#include <ctime>

#include "engine/Clock.h"

namespace korvane::main {

int64_t LocalTicks() {
    using namespace std::chrono;
    // Days from 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar.
    constexpr int64_t kEpochDays = 719162;
    constexpr int64_t kTicksPerSecond = 10'000'000;
    const auto now = engine::Clock::Now();
    const std::tm local = engine::Clock::LocalParts(system_clock::to_time_t(now)).value_or(std::tm{});
    int64_t sinceEpoch = duration_cast<nanoseconds>(now.time_since_epoch()).count() / 100;
    // The UTC time is moved by the local offset in seconds. At the Unix epoch with an offset of
    // 25200 (UTC+7) this is (62135596800 + 25200) * 10000000 = 621356220000000000. Without local
    // parts the offset is 0 and the result is UTC.
    return (kEpochDays * 86400 + local.tm_gmtoff) * kTicksPerSecond + sinceEpoch;
}

std::string SafePhotoName(std::string_view name) {
    std::string safe;
    safe.reserve(name.size());
    for (size_t i = 0; i < name.size(); ++i) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and be caught by the
        // control character test.
        auto c = static_cast<unsigned char>(name[i]);
        // Pairs are taken from the left and a single dot stays: "a...b" becomes "a__.b".
        if (c == '.' && i + 1 < name.size() && name[i + 1] == '.') {
            safe += "__";
            ++i;
        } else if (c == '/' || c == '\\' || c < 0x20 || c == 0x7F) {
            safe += '_';
        } else {
            safe += static_cast<char>(c);
        }
    }
    return safe.empty() ? "_" : safe;
}

std::string OutletPhotoName(int64_t ticks, std::string_view outletName, std::string_view userName) {
    return SafePhotoName(std::to_string(ticks) + "_" + std::string(outletName) + "_" + std::string(userName));
}

std::string DefaultPhotoName(int64_t ticks, std::string_view userName) {
    return SafePhotoName(std::string(userName) + "_korvane_" + std::to_string(ticks));
}

}  // namespace korvane::main
