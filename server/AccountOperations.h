#pragma once
// Sign-in against the stored users. A wrong user name and a wrong password get the same answer, so the
// answer does not tell which user names exist.

#include "Database.h"
#include "Envelope.h"
#include "FormBody.h"

namespace backend {

class AccountOperations {
public:
    explicit AccountOperations(Database& database) : database_(database) {}

    Json SignIn(const FormBody& form) const;

private:
    Database& database_;
};

}  // namespace backend
