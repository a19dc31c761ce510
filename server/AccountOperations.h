#pragma once
// Sign-in against the stored users, and sign-out. A wrong user name and a wrong password get the same answer,
// so the answer does not tell which user names exist. A sign-in's `data` carries a new `session_token`.

#include <string_view>

#include "Database.h"
#include "Envelope.h"
#include "FormBody.h"

namespace backend {

class AccountOperations {
public:
    explicit AccountOperations(Database& database) : database_(database) {}

    static constexpr const char* kInvalidSession = "Sesi tidak valid";

    Json SignIn(const FormBody& form) const;
    // Revokes the session of the token sent with the request.
    Json SignOut(std::string_view sessionToken) const;

private:
    Database& database_;
};

}  // namespace backend
