#pragma once
// Work in the field: registering an outlet (with its photo, stored under DIR/uploads/ where it is served
// from), uploading the path of a delivery and listing the stored paths, and the monthly attendance status.
// An outlet or a path sent again with the same client_request_id is stored once (ClientRequest).

#include <string>

#include "Database.h"
#include "Envelope.h"
#include "FormBody.h"

namespace backend {

class FieldOperations {
public:
    FieldOperations(Database& database, std::string uploadDirectory)
        : database_(database), uploadDirectory_(std::move(uploadDirectory)) {}

    Json AddOutlet(const FormBody& form) const;
    Json SendTrack(const FormBody& form) const;
    Json Tracks(const FormBody& form) const;
    // One record per day of the month up to today: `id` the day "yyyy-MM-dd", `name` the status code
    // (0 attendance, 1 late, 2 permit, 3 absent, 4 on time), the same for the same day on every call.
    Json AttendanceStatus(const FormBody& form) const;

private:
    Database& database_;
    std::string uploadDirectory_;
};

}  // namespace backend
