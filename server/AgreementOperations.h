#pragma once
// The user agreement: where its document is served and whether an id has accepted it. The document is a
// plain-text file under DIR/uploads/agreement/, written on the first start and free to be edited.

#include <string>

#include "Database.h"
#include "Envelope.h"
#include "FormBody.h"

namespace backend {

class AgreementOperations {
public:
    static constexpr const char* kDocumentPath = "uploads/agreement/user_agreement.txt";

    AgreementOperations(Database& database, const std::string& dataDirectory);

    // The address the answers give for the document; known once the server listens.
    void SetBaseUrl(std::string baseUrl) { baseUrl_ = std::move(baseUrl); }

    Json Get(const FormBody& form) const;
    Json Update(const FormBody& form) const;

private:
    Database& database_;
    std::string baseUrl_;
};

}  // namespace backend
