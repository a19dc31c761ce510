#pragma once
// What the order tracking screen tells its user about sharing: whether it is on, how the live channel
// stands, how long the recording has run, how many points it holds and how far they reach, whether the
// device reports positions at all, and what became of the track after sharing stopped. It is plain state
// fed by the screen (times are engine seconds, unscaled) and read back as the texts the screen shows.

#include <optional>
#include <string>

#include "platform/map/GeoPoint.h"

namespace korvane::main {

struct OutboxSettled;

class SharingStatus {
public:
    enum class Channel { Off, Connecting, Open, Reconnecting };
    enum class Upload { None, Nothing, Sending, Delivered, Kept, Refused, NotStored };

    // With no position this long after sharing starts, the device is taken to have none to give.
    static constexpr double kNoPositionSeconds = 10;

    static constexpr const char* kSharingOn = "Berbagi lokasi aktif";
    static constexpr const char* kSharingOff = "Berbagi lokasi tidak aktif";
    static constexpr const char* kOpen = "Terhubung";
    static constexpr const char* kConnecting = "Menghubungkan...";
    static constexpr const char* kReconnecting = "Menyambung ulang...";
    static constexpr const char* kOff = "Tidak terhubung";
    static constexpr const char* kNoPosition = "GPS tidak tersedia";
    static constexpr const char* kSending = "Mengirim rute...";
    static constexpr const char* kDelivered = "Rute terkirim";
    static constexpr const char* kKept = "Rute disimpan, akan dikirim saat koneksi tersedia";
    static constexpr const char* kNothingRecorded = "Tidak ada posisi terekam, rute tidak dikirim";
    static constexpr const char* kRefused = "Rute ditolak server";

    // A fresh recording from `now`; what the last one showed is gone, and its round is over.
    void Start(double now);
    // Counts the recordings; an answer about an earlier round's track must not land on this one.
    int round() const { return round_; }
    // The device reported a position (recorded or not): it has a source.
    void PositionArrived() { positionArrived_ = true; }
    // A point the recording kept.
    void Recorded(platform::GeoPoint at);
    // Sharing ended at `now`; the elapsed time stops there.
    void Stop(double now);
    // The location service is missing altogether: no position can ever come.
    void NoLocationService() { noLocationService_ = true; }
    void SetUpload(Upload upload, std::string message = "");
    // The first attempt of the track's upload ended.
    void Settled(const OutboxSettled& settled);

    bool sharing() const { return sharing_; }
    bool started() const { return startedAt_.has_value(); }
    int points() const { return points_; }
    double metres() const { return metres_; }
    Upload upload() const { return upload_; }

    static const char* ChannelText(Channel channel);
    const char* SharingText() const { return sharing_ ? kSharingOn : kSharingOff; }
    // "mm:ss  ·  N titik  ·  distance"; empty before the first recording.
    std::string StatsText(double now) const;
    // The one notice that matters most now; empty when there is none.
    std::string NoticeText(double now) const;
    // The notice asks the user to look (no position, a refusal) rather than reporting good news.
    bool NoticeIsWarning(double now) const;
    bool NoPosition(double now) const;

    // "mm:ss" under an hour, "h:mm:ss" from one hour on; whole seconds, rounded down.
    static std::string ElapsedText(double seconds);
    // "350 m" under a kilometre, "1,2 km" from one on.
    static std::string DistanceText(double metres);

private:
    bool sharing_ = false;
    std::optional<double> startedAt_;
    std::optional<double> stoppedAt_;
    bool positionArrived_ = false;
    bool noLocationService_ = false;
    int points_ = 0;
    double metres_ = 0;
    std::optional<platform::GeoPoint> last_;
    Upload upload_ = Upload::None;
    std::string uploadMessage_;
    int round_ = 0;
};

}  // namespace korvane::main
