// The curl-backed Http service against the real reference back-end over loopback TLS, and against sockets
// that refuse or never answer.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>
#include <vector>

#include "fixtures/SuiteServer.h"
#include "http/LoopbackSocket.h"
#include "platform/http/CurlHttp.h"
#include "platform/keystore/Base64.h"

namespace platform {
namespace {

using namespace std::chrono_literals;
using platform_tests::LoopbackSocket;
using Transfer = std::shared_ptr<const HttpTransfer>;

// Helpers for building requests and driving transfers by hand. Send only hands back a transfer;
// the tests call FrameBegin repeatedly until done() is true, and the waiting loops give up after
// ten seconds so that a stuck transfer fails a test instead of hanging it.
class CurlHttpTest : public testing_support::SuiteServer<> {
protected:
    // Makes the client accept the test server's certificate. Options built without this file fail
    // the TLS check, which the "untrusted" case below relies on.
    CurlHttpOptions Trusting() const { return {.caFile = server_->caFile()}; }

    // Carries the server's credential by default; tests that need a refusal clear the headers or
    // change the method on the returned request.
    HttpRequest Api(const std::string& operation, std::vector<HttpFormField> form = {}) const {
        HttpRequest request;
        request.method = "POST";
        request.url = server_->baseUrl() + "/api/" + operation;
        request.headers = {{"Authorization", "Basic " + EncodeBase64(server_->Credential())}};
        request.form = std::move(form);
        return request;
    }

    // Leaves the method at HttpRequest's default and adds no credentials.
    static HttpRequest Get(std::string url) {
        HttpRequest request;
        request.url = std::move(url);
        return request;
    }

    // Only id_user varies. The back-end accepts the outlet for "sales2" and, for a user it does
    // not know, repeats the name in its message.
    static std::vector<HttpFormField> NewOutlet(const std::string& user) {
        return {{"nama_outlet", "Toko Uji Coba"},
                {"no_telp", "+62 812-3456-7890"},
                {"id_kode_outlet", "2"},
                {"id_user", user},
                {"provinsi", "Jawa Barat"},
                {"kota", "KOTA BANDUNG"},
                {"kecamatan", "COBLONG"},
                {"kelurahan", "DAGO"},
                {"nama_jalan", "Jl. Dago No. 1"},
                {"long", "107.6135"},
                {"lat", "-6.8865"}};
    }

    // Frames until every transfer is done, bounded by wall time.
    static bool RunFrames(CurlHttp& http, const std::vector<Transfer>& transfers) {
        // The steady clock is unaffected by changes to the system time, so the limit holds.
        auto deadline = std::chrono::steady_clock::now() + 10s;
        // An empty list counts as done at once.
        auto allDone = [&] {
            for (const Transfer& t : transfers)
                if (!t->done()) return false;
            return true;
        };
        while (!allDone() && std::chrono::steady_clock::now() < deadline) {
            http.FrameBegin();
            std::this_thread::sleep_for(1ms);
        }
        // Evaluated again instead of returning false after the deadline, so a transfer that
        // finished in the last frame still counts.
        return allDone();
    }

    // On a timeout the failure is recorded but the unfinished transfer is still returned, and the
    // caller's own checks run on it.
    static Transfer SendAndWait(CurlHttp& http, HttpRequest request) {
        Transfer transfer = http.Send(std::move(request));
        EXPECT_TRUE(RunFrames(http, {transfer}));
        return transfer;
    }

    // Frames until the silent socket has the client's connection.
    static bool FramesUntilConnected(CurlHttp& http, LoopbackSocket& socket) {
        auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!socket.TryAccept() && std::chrono::steady_clock::now() < deadline) {
            http.FrameBegin();
            std::this_thread::sleep_for(1ms);
        }
        // TryAccept reports whether a connection is open, so after a successful loop this second
        // call is true as well.
        return socket.TryAccept();
    }

    // A GET to the plain socket, answered with `answer` once its request has arrived.
    static Transfer Canned(CurlHttp& http, LoopbackSocket& socket, const std::string& answer) {
        Transfer transfer = http.Send(Get(socket.url("http", "/canned")));
        auto deadline = std::chrono::steady_clock::now() + 10s;
        bool answered = false;
        while (!transfer->done() && std::chrono::steady_clock::now() < deadline) {
            http.FrameBegin();
            // The answer goes out once; after that the loop only runs frames until the client has
            // read it.
            if (!answered) answered = socket.TryAnswer(answer);
            std::this_thread::sleep_for(1ms);
        }
        return transfer;
    }

    static nlohmann::json Parsed(const Transfer& transfer) {
        // With exceptions switched off, a body that is not JSON gives a discarded value, for which
        // is_object() is false.
        return nlohmann::json::parse(transfer->body, nullptr, false);
    }
};

TEST_F(CurlHttpTest, FormPostSignsIn) {
    CurlHttp http(Trusting());
    Transfer transfer =
        SendAndWait(http, Api("Auth/Sign_in", {{"username", "sales1"}, {"password", "demo1234"}}));
    EXPECT_EQ(transfer->outcome, HttpOutcome::Success) << transfer->error;
    EXPECT_EQ(transfer->status, 200);
    EXPECT_EQ(transfer->error, "");
    EXPECT_EQ(Parsed(transfer)["status"], "success") << transfer->body;
    // The finished transfer is still held here, so the count covers transfers in progress, not
    // those that callers keep.
    EXPECT_EQ(http.activeTransfers(), 0u);
}

TEST_F(CurlHttpTest, StatusOutsideSuccessIsAProtocolErrorThatKeepsTheBody) {
    auto unauthorised = Api("maintenance");
    // Removes the Authorization header, which is what brings the 401.
    unauthorised.headers.clear();
    auto wrongMethod = Api("maintenance");
    wrongMethod.method = "DELETE";
    auto plainText = Api("maintenance");
    // hasBody makes the request send body with contentType rather than form fields.
    plainText.hasBody = true;
    plainText.body = "status=1";
    plainText.contentType = "text/plain";
    struct Case {
        HttpRequest request;
        long status;
        const char* error;
    };
    const Case cases[] = {
        {unauthorised, 401, "HTTP/1.1 401 Unauthorized"},
        {wrongMethod, 405, "HTTP/1.1 405 Method Not Allowed"},
        {plainText, 415, "HTTP/1.1 415 Unsupported Media Type"},
        {Get(server_->baseUrl() + "/uploads/agreement/missing.txt"), 404, "HTTP/1.1 404 Not Found"},
    };
    CurlHttp http(Trusting());
    for (const Case& c : cases) {
        Transfer transfer = SendAndWait(http, c.request);
        EXPECT_EQ(transfer->outcome, HttpOutcome::ProtocolError) << c.error;
        EXPECT_EQ(transfer->status, c.status);
        EXPECT_EQ(transfer->failure, HttpFailure::Rejected) << c.error;
        // The error is the server's status line word for word, while the answer's body stays
        // readable through the transfer.
        EXPECT_EQ(transfer->error, c.error);
        EXPECT_TRUE(Parsed(transfer).is_object()) << c.error << ": " << transfer->body;
    }
}

TEST_F(CurlHttpTest, RawJsonBodyIsSentWithItsContentType) {
    auto json = Api("maintenance");
    json.hasBody = true;
    json.body = R"({"platform":"android"})";
    json.contentType = "application/json";
    CurlHttp http(Trusting());
    Transfer transfer = SendAndWait(http, json);
    // The back-end takes forms only: it must have seen the JSON label, not curl's form default.
    EXPECT_EQ(transfer->status, 415) << transfer->body;

    // The 405 comes from the back-end, so the PUT really went out. PATCH, tested below, is refused
    // by the client itself.
    auto put = Api("maintenance");
    put.method = "PUT";
    EXPECT_EQ(SendAndWait(http, put)->status, 405);
}

TEST_F(CurlHttpTest, MultipartFilePartArrivesByteForByte) {
    // The length of 11 is needed because the text holds NUL bytes; without it the string would end
    // after four bytes. The tail imitates a multipart boundary line, so a part split on such text
    // would arrive cut short.
    std::string jpeg =
        std::string("\xFF\xD8\xFF\xE0\0\x10JFIF\0", 11) + std::string(300, '\0') + "\r\n--x\r\n\xFF\xD9";
    auto form = NewOutlet("sales2");
    // The third and fourth values, file name and content type, turn this field into a file part;
    // the name has spaces on purpose.
    form.push_back({"foto_outlet", jpeg, "20261201 Toko Uji.jpg", "image/jpeg"});
    CurlHttp http(Trusting());
    Transfer added = SendAndWait(http, Api("outlet/add", form));
    ASSERT_EQ(added->outcome, HttpOutcome::Success) << added->error;
    auto answer = Parsed(added);
    // Fatal because the lines below read strings out of "data", and get would throw if they were
    // absent.
    ASSERT_EQ(answer["status"], "success") << added->body;
    EXPECT_EQ(answer["data"]["nama_outlet"], "Toko Uji Coba");

    std::string path = answer["data"]["file_path_photo"].get<std::string>() + "/" +
                       answer["data"]["file_name_photo"].get<std::string>();
    Transfer photo = SendAndWait(http, Get(server_->baseUrl() + "/" + path));
    EXPECT_EQ(photo->outcome, HttpOutcome::Success) << photo->error;
    // std::string compares the full length including NULs, so a file cut at its first zero byte
    // would fail.
    EXPECT_EQ(photo->body, jpeg);
}

TEST_F(CurlHttpTest, GetReturnsAServedFile) {
    std::ifstream file(server_->dataDirectory() + "/uploads/agreement/user_agreement.txt", std::ios::binary);
    std::stringstream expected;
    expected << file.rdbuf();
    // Guards the comparison below: if the file could not be read, an empty expected text would
    // match an empty answer.
    ASSERT_FALSE(expected.str().empty());

    CurlHttp http(Trusting());
    Transfer transfer = SendAndWait(http, Get(server_->baseUrl() + "/uploads/agreement/user_agreement.txt"));
    EXPECT_EQ(transfer->outcome, HttpOutcome::Success) << transfer->error;
    EXPECT_EQ(transfer->status, 200);
    EXPECT_EQ(transfer->body, expected.str());
}

TEST_F(CurlHttpTest, AwkwardFormTextsReachTheServerUnchanged) {
    CurlHttp http(Trusting());
    // These texts contain characters that carry meaning in a form body. Sent unescaped,
    // "a&id_user=b" would split into two id_user fields, and a bare plus would be read as a space.
    // The last one is UTF-8 beyond ASCII.
    for (const char* user : {"a&id_user=b", "x=y", "dua kata", "plus+sign%20", "Jos\xC3\xA9 \xE2\x82\xAC"}) {
        Transfer transfer = SendAndWait(http, Api("outlet/add", NewOutlet(user)));
        // An unknown user is still an HTTP success; the refusal is in the JSON. Its message
        // repeats the name, which shows what the server decoded.
        ASSERT_EQ(transfer->outcome, HttpOutcome::Success)
            << user << ": " << transfer->error << transfer->body;
        auto answer = Parsed(transfer);
        EXPECT_EQ(answer["status"], "failed");
        EXPECT_EQ(answer["message"], std::string("Unknown user '") + user + "'");
    }
}

TEST_F(CurlHttpTest, TransportFailuresAreConnectionErrorsWithoutTheQuery) {
    LoopbackSocket refusing(LoopbackSocket::Mode::Refusing);
    ASSERT_TRUE(refusing.ok());
    // Appended to the URLs below so that the loop can check that the key's value does not turn up
    // in an error text.
    const std::string query = "?api_key=Qv7secret";
    auto badHeader = Api("maintenance");
    // The line break would let the value start a header of its own, so the client has to reject
    // the request.
    badHeader.headers.push_back({"X-Note", "a\r\nX-Injected: 1"});
    auto patch = Api("maintenance");
    patch.method = "PATCH";
    struct Case {
        const char* what;
        CurlHttpOptions options;
        HttpRequest request;
        const char* errorHas;
        HttpFailure failure;
    };
    // The kernel completes the TCP connection but nobody answers the TLS handshake, so the
    // one-second connect timeout must cover the handshake too.
    LoopbackSocket silent(LoopbackSocket::Mode::Listening);
    ASSERT_TRUE(silent.ok());
    CurlHttpOptions tinyCap = Trusting();
    tinyCap.maxAnswerBytes = 16;
    CurlHttpOptions impatient = Trusting();
    impatient.connectTimeoutSeconds = 1;
    // "onnect" leaves out the first letter so that the match does not depend on its case. The
    // "untrusted" entry has default options and therefore no CA file for the server.
    const Case cases[] = {
        {"refused", Trusting(), Get(refusing.url("https", "/x" + query)), "onnect", HttpFailure::Unreachable},
        {"untrusted",
         {},
         Get(server_->baseUrl() + "/api/maintenance" + query),
         "certificate",
         HttpFailure::Certificate},
        {"too large", tinyCap, Get(server_->baseUrl() + "/uploads/agreement/user_agreement.txt" + query),
         "answer too large", HttpFailure::Unreadable},
        {"no handshake", impatient, Get(silent.url("https", "/x" + query)), "timeout", HttpFailure::TooSlow},
        {"bad scheme", Trusting(), Get("ftp://127.0.0.1/file" + query), "", HttpFailure::Other},
        {"bad header", Trusting(), badHeader, "Invalid request header", HttpFailure::Other},
        {"bad method", Trusting(), patch, "Unsupported HTTP method", HttpFailure::Other},
    };
    // A new client per case, since the options differ.
    for (const Case& c : cases) {
        CurlHttp http(c.options);
        Transfer transfer = SendAndWait(http, c.request);
        EXPECT_EQ(transfer->outcome, HttpOutcome::ConnectionError) << c.what;
        EXPECT_EQ(transfer->failure, c.failure) << c.what;
        EXPECT_NE(transfer->error, "") << c.what;
        EXPECT_NE(transfer->error.find(c.errorHas), std::string::npos) << c.what << ": " << transfer->error;
        EXPECT_EQ(transfer->error.find("Qv7secret"), std::string::npos) << c.what << ": " << transfer->error;
        // Nothing partial is handed out: even the answer that broke the 16-byte cap leaves an
        // empty body.
        EXPECT_EQ(transfer->body, "") << c.what;
        EXPECT_EQ(http.activeTransfers(), 0u) << c.what;
    }
}

TEST_F(CurlHttpTest, CannedAnswersOfAPlainServer) {
    // Target of the redirect below. It is there only to show, by receiving no connection, that the
    // client does not follow.
    LoopbackSocket elsewhere(LoopbackSocket::Mode::Listening);
    ASSERT_TRUE(elsewhere.ok());
    struct Case {
        std::string answer;
        HttpOutcome outcome;
        long status;
        std::string error;
        std::string body;
        HttpFailure failure;
    };
    // The failure kind depends on the status: 302 and 461 count as Rejected, 503 as ServerError.
    // Status 461 has no standard meaning, so its reason text must come from the server's line. The
    // last body contains a NUL, hence the explicit length of 3.
    const Case cases[] = {
        {"HTTP/1.1 302 Found\r\nLocation: " + elsewhere.url("http", "/stolen") +
             "\r\nContent-Length: 5\r\n\r\nmoved",
         HttpOutcome::ProtocolError, 302, "HTTP/1.1 302 Found", "moved", HttpFailure::Rejected},
        {"HTTP/1.1 461 Odd Thing\r\nContent-Length: 2\r\n\r\n{}", HttpOutcome::ProtocolError, 461,
         "HTTP/1.1 461 Odd Thing", "{}", HttpFailure::Rejected},
        {"HTTP/1.1 503 Service Unavailable\r\nContent-Length: 4\r\n\r\ndown", HttpOutcome::ProtocolError, 503,
         "HTTP/1.1 503 Service Unavailable", "down", HttpFailure::ServerError},
        {"HTTP/1.1 204 No Content\r\n\r\n", HttpOutcome::Success, 204, "", "", HttpFailure::None},
        {"HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\n" + std::string("\xFF\x00\x01", 3),
         HttpOutcome::Success, 200, "", std::string("\xFF\x00\x01", 3), HttpFailure::None},
    };
    LoopbackSocket plain(LoopbackSocket::Mode::Listening);
    ASSERT_TRUE(plain.ok());
    // Shared by all cases, because the connection count after the loop tests that the client
    // reuses its connection.
    CurlHttp http(Trusting());
    for (const Case& c : cases) {
        Transfer transfer = Canned(http, plain, c.answer);
        ASSERT_TRUE(transfer->done()) << c.answer;
        EXPECT_EQ(transfer->outcome, c.outcome) << transfer->error;
        EXPECT_EQ(transfer->status, c.status);
        EXPECT_EQ(transfer->failure, c.failure) << c.answer;
        EXPECT_EQ(transfer->error, c.error);
        EXPECT_EQ(transfer->body, c.body);
    }
    // The answers came over one kept-alive connection, and the redirect led nowhere.
    EXPECT_EQ(plain.connectionsAccepted(), 1);
    // Further frames give a followed redirect time to connect before the check.
    for (int frame = 0; frame < 20; ++frame) http.FrameBegin();
    EXPECT_FALSE(elsewhere.TryAccept());

    // An answer without a length is cut off as it grows past the cap.
    CurlHttp capped({.caFile = server_->caFile(), .maxAnswerBytes = 16});
    // The chunk size "20" is hexadecimal, so 32 bytes arrive against a cap of 16. With no
    // Content-Length the client can notice this only while reading. This second client opens its
    // own connection, which is why the count was checked earlier.
    Transfer chunked = Canned(capped, plain,
                              "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n20\r\n" +
                                  std::string(32, 'x') + "\r\n0\r\n\r\n");
    EXPECT_EQ(chunked->outcome, HttpOutcome::ConnectionError);
    EXPECT_EQ(chunked->error, "answer too large");
    EXPECT_EQ(chunked->failure, HttpFailure::Unreadable);
    EXPECT_EQ(chunked->body, "");
}

TEST_F(CurlHttpTest, AbortStopsATransferInFlightAtOnce) {
    LoopbackSocket silent(LoopbackSocket::Mode::Listening);
    ASSERT_TRUE(silent.ok());
    CurlHttp http(Trusting());
    Transfer transfer = http.Send(Get(silent.url("https", "/wait")));
    // The abort must hit an open connection; otherwise PeerClosedWithin would have no close to
    // observe.
    ASSERT_TRUE(FramesUntilConnected(http, silent));
    for (int frame = 0; frame < 5; ++frame) http.FrameBegin();
    // The handshake is still unanswered, so the transfer must be in flight at this point or the
    // abort would prove nothing.
    ASSERT_FALSE(transfer->done());

    http.Abort(*transfer);
    // Checked without a frame in between: Abort itself finishes the transfer.
    EXPECT_EQ(transfer->outcome, HttpOutcome::ConnectionError);
    EXPECT_EQ(transfer->error, "Request aborted");
    EXPECT_EQ(transfer->status, 0);
    EXPECT_EQ(http.activeTransfers(), 0u);
    // Seen from the other end, the connection is really closed, not just marked as finished.
    EXPECT_TRUE(silent.PeerClosedWithin(5s));

    // Aborting a finished transfer and running another frame must leave its result as it was.
    http.Abort(*transfer);
    http.FrameBegin();
    EXPECT_EQ(transfer->error, "Request aborted");
}

TEST_F(CurlHttpTest, TransfersNobodyHoldsAreDroppedAndTheServiceEndsTheRest) {
    LoopbackSocket dropped(LoopbackSocket::Mode::Listening);
    LoopbackSocket held(LoopbackSocket::Mode::Listening);
    ASSERT_TRUE(dropped.ok() && held.ok());
    // Declared outside the block so that it outlives the client and can be inspected after the
    // client is destroyed.
    Transfer kept;
    {
        CurlHttp http(Trusting());
        Transfer gone = http.Send(Get(dropped.url("https", "/a")));
        kept = http.Send(Get(held.url("https", "/b")));
        ASSERT_TRUE(FramesUntilConnected(http, dropped));
        ASSERT_TRUE(FramesUntilConnected(http, held));
        EXPECT_EQ(http.activeTransfers(), 2u);

        // Gives up the caller's only reference. The next frame notices this, drops the transfer
        // and closes its connection, while the held one goes on.
        gone.reset();
        http.FrameBegin();
        EXPECT_EQ(http.activeTransfers(), 1u);
        EXPECT_TRUE(dropped.PeerClosedWithin(5s));
        EXPECT_FALSE(kept->done());
    }
    // No frame can run any more, so the client's destructor must have finished the transfer, with
    // the same error as Abort.
    EXPECT_EQ(kept->outcome, HttpOutcome::ConnectionError);
    EXPECT_EQ(kept->error, "Request aborted");
    EXPECT_TRUE(held.PeerClosedWithin(5s));
}

TEST_F(CurlHttpTest, ParallelTransfersAllComplete) {
    CurlHttp http(Trusting());
    std::vector<Transfer> transfers;
    for (int i = 0; i < 6; ++i) {
        transfers.push_back(
            http.Send(Api("Auth/Sign_in", {{"username", "sales1"}, {"password", "demo1234"}})));
        transfers.push_back(http.Send(Get(server_->baseUrl() + "/uploads/agreement/user_agreement.txt")));
    }
    // Twelve transfers, six sign-ins and six downloads, are counted as active straight after Send,
    // before any frame has run.
    EXPECT_EQ(http.activeTransfers(), transfers.size());
    // One ten-second limit covers all twelve. Fatal, because the results below mean nothing for
    // unfinished transfers.
    ASSERT_TRUE(RunFrames(http, transfers));
    for (const Transfer& t : transfers) {
        EXPECT_EQ(t->outcome, HttpOutcome::Success) << t->error;
        EXPECT_FALSE(t->body.empty());
    }
    EXPECT_EQ(http.activeTransfers(), 0u);
}

}  // namespace
}  // namespace platform
