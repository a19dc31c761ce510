#pragma once
// The last successful answers of the list operations, kept on the device so that a screen can still show its
// list when the back-end cannot be reached. One file per key (user, operation, identifying field) under the
// local store's "kept/" directory, written atomically; sign-out wipes the store and so the answers with it,
// and a key never matches another user's answers. Only an envelope whose status is "success" is kept. A file
// that does not read back as such an envelope is ignored with a warning (never with its contents: answers
// hold personal data). Main thread only.

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "platform/http/Http.h"

namespace korvane::main {

struct KeptAnswer {
    std::string text;      // the envelope as the back-end sent it
    std::time_t time = 0;  // when it arrived, seconds since the epoch
};

class KeptAnswers {
public:
    // The signed-in user's kept answer of `operation` for `field` ("" for operations without one); nothing
    // without a signed-in user.
    static std::optional<KeptAnswer> Find(std::string_view operation, std::string_view field = {});
    // Keeps `text` for the signed-in user when it is a success envelope; whether it was kept.
    static bool Keep(std::string_view operation, std::string_view field, std::string_view text);

    // A JSON object whose textual status is "success" in any letter case.
    static bool IsSuccessEnvelope(std::string_view text);
    // A JSON object with a textual status at all: the back-end answered, whatever it said.
    static bool IsEnvelope(std::string_view text);
    // Failures that say nothing about what the back-end thinks of the request: it was not reached, was too
    // slow, broke down, or what came back was not its answer.
    static bool IsTransportFailure(platform::HttpFailure failure);

    // "Offline - data dari " and the kept time in local time.
    static std::string BannerText(std::time_t kept);
    // "14:05" when `kept` is on the day of `now`, "3 Jan 14:05" on another day of the same year and
    // "3 Jan 2026 14:05" in another year; both are local times.
    static std::string TimeText(const std::tm& kept, const std::tm& now);

    // Counts the fresh envelopes the list operations received, so that whoever waits for the back-end can
    // tell it answered.
    static uint64_t AnswersSeen();
    static void NoteAnswer();
};

}  // namespace korvane::main
