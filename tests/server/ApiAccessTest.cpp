// Who may talk to the API and in what form: TLS against the development CA, the Basic credential, the
// method, the body encoding and its size.

#include <curl/curl.h>
#include <openssl/evp.h>

#include "ServerFixture.h"

namespace server_tests {
namespace {

using ApiAccessTest = ServerFixture;

// Base64 takes four characters for each started group of three bytes, and EVP_EncodeBlock also
// writes a closing NUL, hence the extra one. For 4 bytes that makes 4 * (6 / 3) + 1 = 9. The
// returned length, 8, leaves the NUL out, and resize drops it.
std::string Base64(const std::string& text) {
    std::string out(4 * ((text.size() + 2) / 3) + 1, '\0');
    int n =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

TEST_F(ApiAccessTest, EveryApiRequestNeedsTheGeneratedCredential) {
    std::string credential = server_.Credential();
    ASSERT_NE(credential.find(':'), std::string::npos);
    // The part before the colon, so that the wrong-password case fails on the password alone.
    std::string user = credential.substr(0, credential.find(':'));
    // A case fills in credential, authorization or neither, but not both. The second holds a
    // complete header value, for forms that a plain credential cannot express.
    struct Case {
        const char* name;
        std::string credential;
        std::string authorization;
        long status;
    };
    // The scheme's name may be in any case, but the token must be exact. Leaving out the user
    // makes the decoded text start at the colon, and cutting the last character leaves a length
    // that is not a multiple of four.
    const Case cases[] = {
        {"no header", "", "", 401},
        {"wrong password", user + ":not-the-password", "", 401},
        {"password with a suffix", credential + "x", "", 401},
        {"another scheme", "", "Bearer abc", 401},
        {"garbage token", "", "Basic !!!", 401},
        {"right credential", credential, "", 200},
        {"scheme in capitals", "", "BASIC " + Base64(credential), 200},
        {"credential without its user", "", "Basic " + Base64(credential.substr(user.size())), 401},
        {"token cut short", "", "Basic " + Base64(credential).substr(0, Base64(credential).size() - 1), 401},
    };
    for (const Case& c : cases) {
        for (const char* operation : {"maintenance", "Category_market/getAllList", "no/such/operation"}) {
            RequestOptions options;
            options.caFile = server_.caFile();
            options.credential = c.credential;
            options.authorization = c.authorization;
            HttpResult result = HttpsClient::Send(server_.baseUrl() + "/api/" + operation, "", options);
            ASSERT_EQ(result.curlCode, CURLE_OK) << result.error;
            // An unknown operation gives 404 only with the right credential. Without it the answer
            // is 401, as for a known one, so the credential is checked before the name.
            long expected = c.status == 200 && std::string(operation) == "no/such/operation" ? 404 : c.status;
            EXPECT_EQ(result.status, expected) << c.name << " on " << operation;
            auto envelope = result.Parsed();
            ASSERT_TRUE(envelope.is_object()) << c.name << ": " << result.body;
            EXPECT_TRUE(envelope.contains("status") && envelope.contains("message")) << result.body;
            // A 401 carries the text status for all three operations, even for maintenance, whose
            // normal answer has a boolean.
            if (expected == 401) {
                EXPECT_EQ(envelope["status"], "failed") << result.body;
            }
        }
    }
}

TEST_F(ApiAccessTest, CertificateIsTrustedOnlyThroughTheDevelopmentCa) {
    RequestOptions options;
    options.credential = server_.Credential();
    // The credential is right but no CA file is given, so the connection has to fail on the
    // certificate, before any HTTP status exists.
    HttpResult withoutCa = HttpsClient::Send(server_.baseUrl() + "/api/maintenance", "", options);
    EXPECT_EQ(withoutCa.curlCode, CURLE_PEER_FAILED_VERIFICATION) << withoutCa.error;

    options.caFile = server_.caFile();
    // The certificate has to be valid for the address as well as for the name, since both are
    // checked against the host in the URL.
    for (std::string host : {"127.0.0.1", "localhost"}) {
        std::string url = "https://" + host + ":" + std::to_string(server_.port()) + "/api/maintenance";
        HttpResult result = HttpsClient::Send(url, "", options);
        EXPECT_EQ(result.curlCode, CURLE_OK) << host << ": " << result.error;
        EXPECT_EQ(result.status, 200) << host;
    }
}

TEST_F(ApiAccessTest, RequestsOutsideTheFormContractAreRefusedWithAnEnvelope) {
    struct Case {
        const char* name;
        std::string method;
        std::string contentType;
        std::string body;
        long status;
    };
    // The credential is valid in every case, so only the form of the request can cause the
    // refusal. In the 400 cases, "%zz" is not hexadecimal, "%4" ends too early, and "%ff%fe"
    // decodes to bytes that never occur in UTF-8. A wrong body type gives 415 and a wrong method
    // 405.
    const Case cases[] = {
        {"bad percent escape", "POST", "application/x-www-form-urlencoded", "username=%zz&password=x", 400},
        {"truncated escape", "POST", "application/x-www-form-urlencoded", "username=ab%4", 400},
        {"field sent twice", "POST", "application/x-www-form-urlencoded", "username=a&username=b&password=x",
         400},
        {"field without a name", "POST", "application/x-www-form-urlencoded", "=x&password=y", 400},
        {"not UTF-8", "POST", "application/x-www-form-urlencoded", "username=%ff%fe&password=x", 400},
        {"JSON body", "POST", "application/json", R"({"username":"sales1"})", 415},
        {"GET", "GET", "", "", 405},
    };
    for (const Case& c : cases) {
        RequestOptions options;
        options.method = c.method;
        options.caFile = server_.caFile();
        options.credential = server_.Credential();
        options.contentType = c.contentType;
        HttpResult result = HttpsClient::Send(server_.baseUrl() + "/api/Auth/Sign_in", c.body, options);
        // Even a refused request must get a complete HTTP answer, not a dropped connection.
        ASSERT_EQ(result.curlCode, CURLE_OK) << c.name << ": " << result.error;
        EXPECT_EQ(result.status, c.status) << c.name;
        auto envelope = result.Parsed();
        ASSERT_TRUE(envelope.is_object()) << c.name << ": " << result.body;
        EXPECT_EQ(envelope["status"], "failed") << c.name;
        EXPECT_FALSE(envelope["message"].get<std::string>().empty()) << c.name;
    }
    // The server keeps serving after the refusals.
    EXPECT_EQ(client_->Envelope("Auth/Sign_in", {{"username", "sales1"}, {"password", "demo1234"}})["status"],
              "success");
}

TEST_F(ApiAccessTest, OversizedBodyIsRefusedBeforeItIsRead) {
    RequestOptions options;
    options.caFile = server_.caFile();
    options.credential = server_.Credential();
    // 9 << 20 is 9437184 bytes, or 9 MiB. It has to stay above the server's body limit for this
    // test to mean anything.
    std::string body = "username=sales1&password=" + std::string(9 << 20, 'a');
    HttpResult result = HttpsClient::Send(server_.baseUrl() + "/api/Auth/Sign_in", body, options);
    ASSERT_EQ(result.curlCode, CURLE_OK) << result.error;
    EXPECT_EQ(result.status, 413);
    // The log must not show the sign-in as served. The request after it shows that the server
    // still answers.
    EXPECT_EQ(ServerLog().find("Auth/Sign_in 200"), std::string::npos);
    EXPECT_EQ(client_->Envelope("maintenance")["status"], true);
}

TEST_F(ApiAccessTest, BooleanStatusOperationsRefuseWithABooleanStatus) {
    RequestOptions options;
    options.caFile = server_.caFile();
    options.credential = server_.Credential();
    // "%q" is a malformed escape, so the body is refused before a platform can be read. The
    // refusal still takes the operation's own form, false, where the same mistake on Auth/Sign_in
    // gives "failed".
    HttpResult result =
        HttpsClient::Send(server_.baseUrl() + "/api/app_version/getLatest", "platform=%q", options);
    ASSERT_EQ(result.curlCode, CURLE_OK) << result.error;
    EXPECT_EQ(result.status, 400);
    EXPECT_EQ(result.Parsed()["status"], false) << result.body;
}

}  // namespace
}  // namespace server_tests
