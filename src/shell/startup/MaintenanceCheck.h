#pragma once
// What the answer to the maintenance check says: go on, maintenance (with the back-end's message), no answer
// at all (the app may go on offline), or a refusal. Read by the splash screen at start-up and by the offline
// mode when it looks for the back-end again; the texts are those the notice shows.

#include <string>

#include "net/UWRHandler.h"

namespace korvane::main {

struct MaintenanceCheck {
    static constexpr const char* kNoConnection =
        "Tidak ada koneksi internet. Periksa koneksi lalu coba lagi.";
    static constexpr const char* kUnreachable = "Tidak dapat terhubung ke server";

    enum class Outcome {
        Clear,        // no maintenance: the version check comes next
        Maintenance,  // the back-end says so; `message` is its message
        NoAnswer,     // the back-end was not reached, or what came back was not its answer
        Refused,      // the request was refused (an HTTP error status, a local failure)
    };

    Outcome outcome = Outcome::Clear;
    std::string message;  // for the notice; plain Indonesian unless the back-end wrote it

    // The technical text of a failure goes to the debug log, not into `message`.
    static MaintenanceCheck Read(const HttpAnswer& answer);
};

}  // namespace korvane::main
