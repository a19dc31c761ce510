/*
 * Keeps the state of one recording at a time and turns it into the texts the screen shows. Start
 * opens a round, Recorded adds points and distance to it, Stop freezes its clock, and SetUpload or
 * Settled note what became of the track. The text functions take the current time as an argument
 * and change nothing, so they can be called every frame.
 */
#include "sales/ordertrack/SharingStatus.h"

#include <cmath>
#include <cstdio>

#include "outbox/Outbox.h"
#include "platform/location/Location.h"

namespace korvane::main {

void SharingStatus::Start(double now) {
    // The round number is read before the whole object is reset and put back afterwards; otherwise
    // each recording would be round 1 and a late answer about an earlier track could not be told
    // apart. The reset also clears noLocationService_, so NoLocationService has to be called after
    // Start to count for the new round.
    int next = round_ + 1;
    *this = SharingStatus{};
    round_ = next;
    sharing_ = true;
    startedAt_ = now;
}

void SharingStatus::Recorded(platform::GeoPoint at) {
    // The first point of a round has no predecessor and adds no distance, so three points sum two
    // stretches.
    if (last_) metres_ += platform::DistanceMetres(*last_, at);
    last_ = at;
    ++points_;
}

void SharingStatus::Stop(double now) {
    // A repeated call keeps the first stop time, so the elapsed time shown does not jump.
    if (!sharing_) return;
    sharing_ = false;
    stoppedAt_ = now;
}

void SharingStatus::SetUpload(Upload upload, std::string message) {
    upload_ = upload;
    uploadMessage_ = std::move(message);
}

void SharingStatus::Settled(const OutboxSettled& settled) {
    switch (settled.outcome) {
        case OutboxSettled::Outcome::Delivered:
            SetUpload(Upload::Delivered);
            return;
        case OutboxSettled::Outcome::Queued:
            SetUpload(Upload::Kept);
            return;
        case OutboxSettled::Outcome::Refused:
            SetUpload(Upload::Refused, settled.message);
            return;
        case OutboxSettled::Outcome::NotStored:
            // NoticeText returns this message bare, without a fixed prefix as for a refusal, so an
            // empty one is replaced here.
            SetUpload(Upload::NotStored, settled.message.empty() ? Outbox::kNotStoredText : settled.message);
            return;
    }
}

const char* SharingStatus::ChannelText(Channel channel) {
    switch (channel) {
        case Channel::Open:
            return kOpen;
        case Channel::Connecting:
            return kConnecting;
        case Channel::Reconnecting:
            return kReconnecting;
        case Channel::Off:
            break;
    }
    return kOff;
}

bool SharingStatus::NoPosition(double now) const {
    if (!sharing_ && !noLocationService_) return false;
    if (noLocationService_) return true;
    // With a start at 100 the notice appears from 110 on, and the first reported position ends it
    // for the round.
    return !positionArrived_ && startedAt_ && now - *startedAt_ >= kNoPositionSeconds;
}

std::string SharingStatus::StatsText(double now) const {
    if (!startedAt_) return "";
    double end = stoppedAt_.value_or(now);
    return ElapsedText(end - *startedAt_) + "  \u00b7  " + std::to_string(points_) + " titik  \u00b7  " +
           DistanceText(metres_);
}

std::string SharingStatus::NoticeText(double now) const {
    // A missing position outranks the upload's outcome.
    if (NoPosition(now)) return kNoPosition;
    switch (upload_) {
        case Upload::None:
            return "";
        case Upload::Nothing:
            return kNothingRecorded;
        case Upload::Sending:
            return kSending;
        case Upload::Delivered:
            return kDelivered;
        case Upload::Kept:
            return kKept;
        case Upload::Refused:
            return uploadMessage_.empty() ? kRefused : std::string(kRefused) + ": " + uploadMessage_;
        case Upload::NotStored:
            return uploadMessage_;
    }
    return "";
}

bool SharingStatus::NoticeIsWarning(double now) const {
    return NoPosition(now) || upload_ == Upload::Refused || upload_ == Upload::NotStored;
}

std::string SharingStatus::ElapsedText(double seconds) {
    long total = seconds > 0 ? static_cast<long>(std::floor(seconds)) : 0;
    // 3725 seconds give 1, 2 and 5, shown as "1:02:05".
    long hours = total / 3600, minutes = total / 60 % 60, rest = total % 60;
    char text[32];
    if (hours > 0)
        std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", hours, minutes, rest);
    else
        std::snprintf(text, sizeof text, "%02ld:%02ld", minutes, rest);
    return text;
}

std::string SharingStatus::DistanceText(double metres) {
    long whole = metres > 0 ? std::lround(metres) : 0;
    // The limit is tested on the rounded value: 999.6 rounds to 1000 and becomes "1,0 km", not
    // "1000 m".
    if (whole < 1000) return std::to_string(whole) + " m";
    // Tenths of a kilometre, written the Indonesian way with a decimal comma.
    long tenths = std::lround(metres / 100);
    return std::to_string(tenths / 10) + "," + std::to_string(tenths % 10) + " km";
}

}  // namespace korvane::main
