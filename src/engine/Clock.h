#pragma once
// The app's one wall clock: the system time, and the local date and time it reads as on the device. Every
// read of the date or the time of day goes through here (intervals and frame pacing use the monotonic
// clock and the frame time instead), so that a test can pin it: a Pin fixes the instant and the zone
// until it goes out of scope, and a pinned clock reads the same on every machine.

#include <chrono>
#include <ctime>
#include <limits>
#include <optional>

namespace engine {

class Clock {
    struct Setting {
        std::chrono::system_clock::time_point instant;
        std::chrono::seconds utcOffset;
    };
    static std::optional<Setting>& Pinned() {
        static std::optional<Setting> pinned;
        return pinned;
    }

public:
    using SystemTime = std::chrono::system_clock::time_point;
    using LocalTime = std::chrono::local_seconds;

    static SystemTime Now() { return Pinned() ? Pinned()->instant : std::chrono::system_clock::now(); }
    // Whole seconds since the epoch.
    static std::time_t NowSeconds() { return std::chrono::system_clock::to_time_t(Now()); }

    // `seconds` since the epoch on the local wall clock, broken down; nullopt past what the platform can.
    static std::optional<std::tm> LocalParts(std::time_t seconds) {
        std::tm local{};
        if (!Pinned()) return localtime_r(&seconds, &local) ? std::optional(local) : std::nullopt;
        const std::time_t offset = Pinned()->utcOffset.count();
        if (offset > 0 ? seconds > std::numeric_limits<std::time_t>::max() - offset
                       : seconds < std::numeric_limits<std::time_t>::min() - offset)
            return std::nullopt;
        const std::time_t shifted = seconds + offset;
        if (!gmtime_r(&shifted, &local)) return std::nullopt;
        local.tm_gmtoff = Pinned()->utcOffset.count();
        return local;
    }
    static std::tm LocalPartsNow() { return LocalParts(NowSeconds()).value_or(std::tm{}); }

    // Now on the local wall clock, to the second.
    static LocalTime LocalNow() {
        const std::tm local = LocalPartsNow();
        return LocalTime{std::chrono::floor<std::chrono::seconds>(Now()).time_since_epoch() +
                         std::chrono::seconds{local.tm_gmtoff}};
    }

    // NOTE: a pin is not guarded against other threads: a test pins before it starts what reads the clock.
    class Pin {
    public:
        // The clock stands at `instant`, in a zone `utcOffset` ahead of UTC.
        explicit Pin(SystemTime instant, std::chrono::seconds utcOffset = {}) : previous_(Pinned()) {
            Pinned() = Setting{instant, utcOffset};
        }
        // The local wall clock stands at `local`, in a zone `utcOffset` ahead of UTC.
        explicit Pin(LocalTime local, std::chrono::seconds utcOffset = {})
            : Pin(SystemTime{local.time_since_epoch() - utcOffset}, utcOffset) {}
        ~Pin() { Pinned() = previous_; }
        Pin(const Pin&) = delete;
        Pin& operator=(const Pin&) = delete;

        // Time passing while pinned.
        void Advance(std::chrono::system_clock::duration by) { Pinned()->instant += by; }

    private:
        std::optional<Setting> previous_;
    };
};

}  // namespace engine
