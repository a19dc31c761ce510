/*
 * Takes a request from its raw target to an answer through a table of operations filled in the
 * constructor. Handle lets Check make the refusals and parse the form; an entry that is still null
 * afterwards means that Check's response is the final answer, which is also how uploads are
 * served. Otherwise the users named in the form are matched with the session, and the operation
 * runs at once or, for sign-in, on the hashing pool. The lambdas in the table share ownership of
 * the operation objects.
 */
#include "ApiRouter.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iostream>
#include <memory>
#include <vector>

#include "AccountOperations.h"
#include "AgreementOperations.h"
#include "CatalogueOperations.h"
#include "Clock.h"
#include "FieldOperations.h"
#include "HashingPool.h"
#include "MultipartBody.h"
#include "OrderOperations.h"
#include "PrivateFile.h"
#include "Sessions.h"
#include "StartupOperations.h"

namespace backend {

namespace {

constexpr std::string_view kApiPrefix = "/api/";

HttpResponse JsonAnswer(int status, const Json& body) {
    return HttpResponse{status, "application/json", Envelope::Text(body), {}};
}

HttpResponse Refusal(int status, StatusKind kind, const std::string& message) {
    return JsonAnswer(status, Envelope::Make(kind, false, message, nullptr));
}

// Compares the media type alone, without parameters or case: "Application/X-WWW-Form-Urlencoded ;
// charset=utf-8" is cut at the semicolon, lowered and stripped of its trailing blank. Without a
// semicolon, find gives npos and substr keeps the whole value.
bool IsFormContent(std::string_view contentType) {
    std::string type(contentType.substr(0, contentType.find(';')));
    for (char& c : type) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    while (!type.empty() && type.back() == ' ') type.pop_back();
    return type == "application/x-www-form-urlencoded";
}

}  // namespace

// The database and the pool are held by reference and must outlive the router.
ApiRouter::ApiRouter(Database& database, ApiCredential credential, std::string dataDirectory,
                     HashingPool& hashing, bool allowTokenless)
    : credential_(std::move(credential)),
      database_(database),
      hashing_(hashing),
      allowTokenless_(allowTokenless),
      uploadDirectory_(dataDirectory + "/uploads") {
    auto accounts = std::make_shared<AccountOperations>(database);
    auto orders = std::make_shared<OrderOperations>(database);
    auto catalogue = std::make_shared<CatalogueOperations>(database);
    auto field = std::make_shared<FieldOperations>(database, uploadDirectory_);
    agreement_ = std::make_shared<AgreementOperations>(database, dataDirectory);
    auto agreement = agreement_;
    // The move gives dataDirectory away, so this must stay after the agreement object, which still
    // reads it.
    auto startup = std::make_shared<StartupOperations>(database, std::move(dataDirectory));
    auto text = StatusKind::Text;
    auto boolean = StatusKind::Boolean;
    auto signIn = [accounts](const FormBody& f, std::string_view) { return accounts->SignIn(f); };
    // The last argument sends sign-in to the hashing pool and past the session check, as a caller
    // who is signing in has no session to show yet.
    Add("Auth/Sign_in", text, signIn, true);
    Add("Auth/Sign_out", text,
        [accounts](const FormBody&, std::string_view token) { return accounts->SignOut(token); });
    Add("maintenance", boolean,
        [startup](const FormBody& f, std::string_view) { return startup->Maintenance(f); });
    Add("app_version/getLatest", boolean,
        [startup](const FormBody& f, std::string_view) { return startup->LatestVersion(f); });
    Add("User_agreement/get_agreement", boolean,
        [agreement](const FormBody& f, std::string_view) { return agreement->Get(f); });
    Add("User_agreement/update_agreement", boolean,
        [agreement](const FormBody& f, std::string_view) { return agreement->Update(f); });
    Add("order/getAllList", text, [orders](const FormBody& f, std::string_view) { return orders->List(f); });
    Add("order/send_pesanan", text,
        [orders](const FormBody& f, std::string_view) { return orders->Create(f); });
    Add("Outlet/getAllList", text,
        [catalogue](const FormBody& f, std::string_view) { return catalogue->Outlets(f); });
    Add("List_depo/getListDepo", text,
        [catalogue](const FormBody& f, std::string_view) { return catalogue->Depots(f); });
    Add("List_depo/getListDepoAndProductBySales", text,
        [catalogue](const FormBody& f, std::string_view) { return catalogue->DepotAndProducts(f); });
    Add("List_depo/getProductByDepo", text,
        [catalogue](const FormBody& f, std::string_view) { return catalogue->DepotProducts(f); });
    Add("Category_market/getAllList", text,
        [catalogue](const FormBody& f, std::string_view) { return catalogue->MarketCategories(f); });
    Add("outlet/add", text, [field](const FormBody& f, std::string_view) { return field->AddOutlet(f); });
    Add("Track/send", text, [field](const FormBody& f, std::string_view) { return field->SendTrack(f); });
    Add("Track/getAllList", text, [field](const FormBody& f, std::string_view) { return field->Tracks(f); });
    Add("attendence/getStatus", text,
        [field](const FormBody& f, std::string_view) { return field->AttendanceStatus(f); });
}

void ApiRouter::SetBaseUrl(const std::string& baseUrl) { agreement_->SetBaseUrl(baseUrl); }

// emplace keeps the first entry of a path, so adding the same path again changes nothing. Paths
// are matched with their case: "Outlet/getAllList" is not found as "outlet/getAllList".
void ApiRouter::Add(const std::string& path, StatusKind kind, Operation run, bool signsIn) {
    operations_.emplace(path, Entry{std::move(run), kind, signsIn});
}

void ApiRouter::Handle(const HttpRequest& request, const HttpReply& reply) const {
    const Entry* entry = nullptr;
    FormBody form;
    HttpResponse refusal = Check(request, entry, form);
    if (!entry) return reply(std::move(refusal));
    // A session that does not fit is an outcome for the app to show, so it goes out with HTTP 200
    // in the operation's own status kind; 401 is kept for the API credential.
    if (!entry->signsIn && !MayActFor(form, request.sessionToken))
        return reply(JsonAnswer(
            200, Envelope::Make(entry->statusKind, false, AccountOperations::kInvalidSession, nullptr)));
    if (!entry->signsIn) return reply(JsonAnswer(200, entry->run(form, request.sessionToken)));
    // The job may run after Handle has returned, so it owns the form and a copy of reply and takes
    // nothing from request. The entry pointer stays valid because map nodes do not move, but the
    // router must live until its posted jobs are done.
    hashing_.Post([entry, form = std::move(form), reply] {
        // Handle cannot catch what is thrown on a pool thread, so a failing operation is turned
        // into a 500 here and the client still gets an answer.
        try {
            reply(JsonAnswer(200, entry->run(form, {})));
        } catch (const std::exception& e) {
            std::cerr << "operation failed: " << e.what() << "\n";
            reply(Refusal(500, entry->statusKind, "Internal server error"));
        }
    });
}

// Each user field present must equal the session's user: with sales=u1 and user_id=u2 no session
// fits. A form that names nobody passes without a token. allowTokenless_ decides only when the
// token is empty; a token that was sent is checked in either case.
bool ApiRouter::MayActFor(const FormBody& form, const std::string& sessionToken) const {
    std::vector<std::string> named;
    for (const char* field : {"sales", "user_id", "id_user", "username"})
        if (auto value = form.Get(field)) named.push_back(std::move(*value));
    if (named.empty()) return true;
    if (sessionToken.empty()) return allowTokenless_;
    auto user = Sessions::UserOf(database_.Read(), sessionToken, Clock::Seconds());
    return user &&
           std::all_of(named.begin(), named.end(), [&user](const auto& name) { return name == *user; });
}

// The order matters: uploads are served before the credential is asked for, and the credential is
// checked before the look-up, so a caller without it gets the same 401 for known and unknown
// operations. Each refusal leaves `found` untouched.
HttpResponse ApiRouter::Check(const HttpRequest& request, const Entry*& found, FormBody& form) const {
    std::string_view path(request.target);
    path = path.substr(0, path.find('?'));
    if (path.starts_with("/uploads/")) return ServeUpload(request, path.substr(9));
    if (!path.starts_with(kApiPrefix)) return Refusal(404, StatusKind::Text, "Not found");
    if (!credential_.Accepts(request.authorization)) {
        auto answer = Refusal(401, StatusKind::Text, "Unauthorized: a valid API credential is required");
        answer.headers.emplace_back("WWW-Authenticate", "Basic realm=\"fieldsales\"");
        return answer;
    }
    path.remove_prefix(kApiPrefix.size());
    auto entry = operations_.find(path);
    if (entry == operations_.end())
        return Refusal(404, StatusKind::Text, "Unknown operation '" + std::string(path) + "'");
    StatusKind kind = entry->second.statusKind;
    if (request.method != "POST") {
        auto answer = Refusal(405, kind, "Only POST is accepted here");
        answer.headers.emplace_back("Allow", "POST");
        return answer;
    }
    bool multipart = MultipartBody::IsMultipart(request.contentType);
    // An empty body gets past this test whatever its content type, so a POST without fields needs
    // no form header.
    if (!request.body.empty() && !multipart && !IsFormContent(request.contentType))
        return Refusal(415, kind, "The body must be form-encoded or multipart form data");
    auto parsed =
        multipart ? MultipartBody::Parse(request.contentType, request.body) : FormBody::Parse(request.body);
    if (!parsed) return Refusal(400, kind, "Malformed form: " + parsed.error());
    form = std::move(parsed.value());
    // Set last, when nothing can refuse the request any more: it tells Handle that the empty
    // response returned below is not an answer.
    found = &entry->second;
    return {};
}

HttpResponse ApiRouter::ServeUpload(const HttpRequest& request, std::string_view path) const {
    if (request.method != "GET") return Refusal(405, StatusKind::Text, "Only GET is accepted here");
    // Only names that the server itself writes: plain segments of safe characters, nothing to decode.
    bool safe = !path.empty() && path.size() < 300;
    // The <= lets a trailing slash show up as an empty last segment, which is refused: "a/b/"
    // gives "a", "b" and "". Refusing a leading dot rules out "." and ".." along with hidden
    // names, and the character test rules out "%" and the backslash.
    for (size_t start = 0; safe && start <= path.size();) {
        size_t end = std::min(path.find('/', start), path.size());
        std::string_view segment = path.substr(start, end - start);
        safe = !segment.empty() && segment.front() != '.';
        for (char c : segment)
            safe = safe && (std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_');
        start = end + 1;
    }
    namespace fs = std::filesystem;
    fs::path file = fs::path(uploadDirectory_) / std::string(path);
    std::error_code ec;
    // symlink_status does not follow a link in the last segment, so a link there is not a regular
    // file and gets the same 404 as a missing one. With `ec` passed, a failed look-up shows in the
    // type instead of being thrown.
    if (!safe || fs::symlink_status(file, ec).type() != fs::file_type::regular)
        return Refusal(404, StatusKind::Text, "Not found");
    auto bytes = PrivateFile::Read(file.string());
    if (!bytes) return Refusal(404, StatusKind::Text, "Not found");
    std::string extension = file.extension().string();
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string type = extension == ".jpg" || extension == ".jpeg" ? "image/jpeg"
                       : extension == ".png"                       ? "image/png"
                       : extension == ".txt"                       ? "text/plain; charset=utf-8"
                                                                   : "application/octet-stream";
    return HttpResponse{200, type, std::move(bytes.value()), {}};
}

}  // namespace backend
