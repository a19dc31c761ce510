#pragma once
// Look-ups of the stored users that several operations share.

#include <string>

#include "Database.h"

namespace backend {

class Users {
public:
    static bool Exists(const Database::Session& session, const std::string& username) {
        auto row = session.Prepare("SELECT 1 FROM app_user WHERE username = ?");
        row.Bind(username);
        return row.Step();
    }
};

}  // namespace backend
