#pragma once
// The switches the client reads at start-up. Both can be flipped while the server runs, for trying the
// start-up paths: DIR/admin/maintenance turns maintenance on while it exists (its text is the message shown),
// DIR/admin/latest_version overrides the stored latest version for every platform.

#include <string>

#include "Database.h"
#include "Envelope.h"
#include "FormBody.h"

namespace backend {

class StartupOperations {
public:
    StartupOperations(Database& database, std::string dataDirectory)
        : database_(database), adminDirectory_(std::move(dataDirectory) + "/admin") {}

    Json Maintenance(const FormBody& form) const;
    Json LatestVersion(const FormBody& form) const;

private:
    Database& database_;
    std::string adminDirectory_;
};

}  // namespace backend
