#include "net/Server.h"

#include <boost/url/encode.hpp>
#include <boost/url/rfc/unreserved_chars.hpp>
#include <charconv>

#include "account/Account.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "net/KeptAnswers.h"
#include "net/RequestUi.h"
#include "net/json/CustomExtension.h"

namespace korvane::main {
namespace {

const ServerSettings& Settings() { return BackEnd::Settings(); }

Server::Handle Post(const std::string& operation, HttpForm form, TextCallback callback,
                    engine::GameObject* callerObject, bool showLoading = true, bool dontShowPopup = false) {
    UWRHandler* runner = UWRHandler::Instance();
    if (!runner) {
        if (callback) callback(false, "No request runner");
        return {};
    }
    return runner->Upload(Server::apiUrl() + operation, HttpMethod::POST, std::move(form),
                          std::move(callback), callerObject, showLoading, dontShowPopup);
}

HttpForm Fields(std::initializer_list<std::pair<const char*, std::string>> fields) {
    HttpForm form;
    // Elements of an initializer list are const, so the values are copied into the form, in the
    // order written.
    for (auto& [name, value] : fields) form.AddField(name, value);
    return form;
}

const char* PlatformName() {
    switch (engine::Engine::Get().application().platform()) {
        case engine::RuntimePlatform::Android:
            return "android";
        case engine::RuntimePlatform::IPhonePlayer:
            return "ios";
        case engine::RuntimePlatform::LinuxPlayer:
            return "";
    }
    return "";
}

Server::Handle Get(const std::string& url, TextCallback callback, engine::GameObject* callerObject) {
    UWRHandler* runner = UWRHandler::Instance();
    if (!runner) {
        if (callback) callback(false, "No request runner");
        return {};
    }
    return runner->Upload(url, HttpMethod::GET, HttpForm{}, std::move(callback), callerObject);
}

std::string Encoded(std::string_view text) {
    return boost::urls::encode(text, boost::urls::unreserved_chars);
}

// --- Kept answers of the list operations and answer-aware requests ---------------------------------------

Server::Handle PostAnswer(const std::string& operation, HttpForm form, AnswerCallback callback,
                          engine::GameObject* callerObject, bool showLoading, bool dontShowPopup) {
    UWRHandler* runner = UWRHandler::Instance();
    if (!runner) {
        if (callback) callback(HttpAnswer{false, "No request runner", platform::HttpFailure::Other, 0});
        return {};
    }
    return runner->Upload(Server::apiUrl() + operation, HttpMethod::POST, std::move(form),
                          std::move(callback), callerObject, showLoading, dontShowPopup);
}

// A list request whose last successful answer is kept goes without the runner's popups: when the back-end
// is not reached (or what comes back is not its answer) the caller gets the kept answer as if answered, and
// the banner says how old it is. Any other failure is reported as the runner reports it. Without a kept
// answer the request goes exactly as any other.
Server::Handle PostKept(const std::string& operation, const std::string& keyField, HttpForm form,
                        TextCallback callback, engine::GameObject* callerObject) {
    std::optional<KeptAnswer> kept = KeptAnswers::Find(operation, keyField);
    bool quiet = kept.has_value();
    AnswerCallback onAnswer = [operation, keyField, kept = std::move(kept),
                               callback = std::move(callback)](const HttpAnswer& answer) {
        if (answer.success && KeptAnswers::IsEnvelope(answer.text)) {
            KeptAnswers::NoteAnswer();
            KeptAnswers::Keep(operation, keyField, answer.text);
            if (RequestUi* ui = RequestUi::Get()) ui->ClearOfflineBanner();
            if (callback) callback(true, answer.text);
            return;
        }
        platform::HttpFailure failure = answer.success ? platform::HttpFailure::Unreadable : answer.failure;
        if (kept && KeptAnswers::IsTransportFailure(failure)) {
            engine::Log::Debug("Server: " + operation + " not answered; the kept answer stands in");
            if (RequestUi* ui = RequestUi::Get()) ui->ShowOfflineBanner(KeptAnswers::BannerText(kept->time));
            if (callback) callback(true, kept->text);
            return;
        }
        if (callback) callback(answer.success, answer.text);
        if (kept && !answer.success) {
            if (UWRHandler* runner = UWRHandler::Instance())
                runner->ShowPopup("Koneksi Error", answer.text, false);
        }
    };
    return PostAnswer(operation, std::move(form), std::move(onAnswer), callerObject, true, quiet);
}

}  // namespace

void Server::Configure(ServerSettings settings) { BackEnd::Configure(std::move(settings)); }

const std::string& Server::baseUrl() { return Settings().baseUrl; }

std::string Server::apiUrl() { return Settings().baseUrl + kApiPath; }

std::string Server::tokenAuthBasic() { return BackEnd::AuthorizationBasic(); }

bool Server::IsBackEndUrl(std::string_view url) { return BackEnd::Owns(url); }

std::string Server::GetValidUrl(std::string_view path) {
    if (path.empty()) return "";
    // One leading slash is removed and one added, so "/img/a.jpg" and "img/a.jpg" give the same
    // address.
    if (path.front() == '/') path.remove_prefix(1);
    return Settings().baseUrl + "/" + std::string(path);
}

std::string Server::DecimalText(double value) {
    char text[32];
    // to_chars ignores the locale, so the separator stays a full stop even where the user's
    // language writes a comma. The shortest form of a double needs at most 24 characters, so 32
    // are enough and the error code is not read. No terminator is written, hence the end pointer.
    auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

// Keeps this component's object alive when another scene loads.
void Server::Awake() { engine::Engine::Get().DontDestroyOnLoad(gameObject()); }

Server::Handle Server::SignInNew(const std::string& username, const std::string& password,
                                 TextCallback callback, engine::GameObject* callerObject) {
    return Post("Auth/Sign_in", Fields({{"username", username}, {"password", password}}), std::move(callback),
                callerObject);
}

Server::Handle Server::SignOutSession() {
    return PostAnswer(
        "Auth/Sign_out", HttpForm{},
        [](const HttpAnswer& answer) {
            engine::Log::Debug("Server: the back-end answered the sign-out with " +
                               std::to_string(answer.status));
        },
        nullptr, false, true);
}

Server::Handle Server::GetStatusMaintenance(TextCallback callback, engine::GameObject* callerObject) {
    return Post("maintenance", HttpForm{}, std::move(callback), callerObject);
}

Server::Handle Server::GetStatusMaintenance(AnswerCallback callback, engine::GameObject* callerObject,
                                            bool showLoading, bool _dontShowPopup) {
    return PostAnswer("maintenance", HttpForm{}, std::move(callback), callerObject, showLoading,
                      _dontShowPopup);
}

Server::Handle Server::LatestVersion(AnswerCallback callback, engine::GameObject* callerObject,
                                     bool showLoading, bool _dontShowPopup) {
    return PostAnswer("app_version/getLatest", Fields({{"platform", PlatformName()}}), std::move(callback),
                      callerObject, showLoading, _dontShowPopup);
}

Server::Handle Server::SignInNew(const std::string& username, const std::string& password,
                                 AnswerCallback callback, engine::GameObject* callerObject,
                                 bool _dontShowPopup) {
    return PostAnswer("Auth/Sign_in", Fields({{"username", username}, {"password", password}}),
                      std::move(callback), callerObject, true, _dontShowPopup);
}

Server::Handle Server::LatestVersion(TextCallback callback, engine::GameObject* callerObject) {
    return Post("app_version/getLatest", Fields({{"platform", PlatformName()}}), std::move(callback),
                callerObject);
}

Server::Handle Server::GetAgreement(TextCallback callback, engine::GameObject* callerObject) {
    return Post("User_agreement/get_agreement", Fields({{"id_warga", std::to_string(Account::IdWarga())}}),
                std::move(callback), callerObject);
}

Server::Handle Server::SendAgreementAccept(TextCallback callback, engine::GameObject* callerObject) {
    return Post("User_agreement/update_agreement",
                Fields({{"id_warga", std::to_string(Account::IdWarga())}, {"status", "1"}}),
                std::move(callback), callerObject);
}

Server::Handle Server::GetSalesOrders(TextCallback callback, engine::GameObject* callerObject) {
    return PostKept("order/getAllList", "", Fields({{"sales", Account::Username()}}), std::move(callback),
                    callerObject);
}

Server::Handle Server::CreateSalesOrder(const std::string& idOutlet,
                                        const std::vector<DataPelkOrderCreate>& orders, TextCallback callback,
                                        engine::GameObject* callerObject) {
    return Post("order/send_pesanan", SalesOrderForm(idOutlet, orders), std::move(callback), callerObject);
}

Server::Handle Server::GetOutlets(TextCallback callback, engine::GameObject* callerObject) {
    return PostKept("Outlet/getAllList", "", HttpForm{}, std::move(callback), callerObject);
}

Server::Handle Server::GetOutletsBySales(TextCallback callback, engine::GameObject* callerObject) {
    return PostKept("Outlet/getAllList", "id_user", Fields({{"id_user", Account::Username()}}),
                    std::move(callback), callerObject);
}

Server::Handle Server::GetProductsByOutlet(const std::string& idOutlet, TextCallback callback,
                                           engine::GameObject* callerObject) {
    return PostKept("List_depo/getListDepoAndProductBySales", idOutlet,
                    Fields({{"user_id", Account::Username()}, {"id_outlet", idOutlet}}), std::move(callback),
                    callerObject);
}

Server::Handle Server::GetListDepo(TextCallback callback, engine::GameObject* callerObject) {
    return Post("List_depo/getListDepo", HttpForm{}, std::move(callback), callerObject);
}

Server::Handle Server::GetProductByDepo(const std::string& kodeDepo, TextCallback callback,
                                        engine::GameObject* callerObject) {
    return PostKept("List_depo/getProductByDepo", kodeDepo, Fields({{"kode_depo", kodeDepo}}),
                    std::move(callback), callerObject);
}

Server::Handle Server::GetMarketCategories(TextCallback callback, engine::GameObject* callerObject) {
    return PostKept("Category_market/getAllList", "", HttpForm{}, std::move(callback), callerObject);
}

Server::Handle Server::CreateOutlet(const OutletForm& outlet, TextCallback callback,
                                    engine::GameObject* callerObject) {
    return Post("outlet/add", OutletFormFields(outlet), std::move(callback), callerObject);
}

Server::Handle Server::GetSalesPathLogs(TextCallback callback, engine::GameObject* callerObject) {
    return Post("Track/getAllList", HttpForm{}, std::move(callback), callerObject);
}

Server::Handle Server::SendPathLogs(const std::string& username, const std::string& orderId,
                                    const std::string& data, const std::string& startDate,
                                    const std::string& endDate, TextCallback callback,
                                    engine::GameObject* callerObject) {
    return Post("Track/send", PathLogsForm(username, orderId, data, startDate, endDate), std::move(callback),
                callerObject);
}

Server::Handle Server::GetAttendenceStatus(int year, int month, TextCallback callback,
                                           engine::GameObject* callerObject) {
    return Post("attendence/getStatus",
                Fields({{"year", std::to_string(year)}, {"month", std::to_string(month)}}),
                std::move(callback), callerObject, false, true);
}

HttpForm Server::SalesOrderForm(const std::string& idOutlet, const std::vector<DataPelkOrderCreate>& orders) {
    return Fields({{"id_outlet", idOutlet},
                   {"sales", Account::Username()},
                   {"product", CustomExtension::ToJson(orders)}});
}

HttpForm Server::OutletFormFields(const OutletForm& outlet) {
    HttpForm form = Fields({{"nama_outlet", outlet.outletName},
                            {"no_telp", outlet.phoneNumber},
                            {"id_kode_outlet", outlet.idOutletCode},
                            {"id_user", Account::Username()},
                            {"provinsi", outlet.province},
                            {"kota", outlet.city},
                            {"kecamatan", outlet.subdistrict},
                            {"kelurahan", outlet.village},
                            {"nama_jalan", outlet.address},
                            {"long", DecimalText(outlet.longitude)},
                            {"lat", DecimalText(outlet.latitude)}});
    if (!outlet.outletPhoto.empty() && !outlet.outletPhotoUrl.empty()) {
        std::string_view path = outlet.outletPhotoUrl;
        std::string fileName(path.substr(path.rfind('/') + 1));
        form.AddBinaryData("foto_outlet", outlet.outletPhoto, fileName, "image/jpeg");
    }
    return form;
}

HttpForm Server::PathLogsForm(const std::string& username, const std::string& orderId,
                              const std::string& data, const std::string& startDate,
                              const std::string& endDate) {
    return Fields({{"username", username},
                   {"log", data},
                   {"start_date", startDate},
                   {"end_date", endDate},
                   {"id_order", orderId}});
}

Server::Handle Server::PostForm(const std::string& operation, HttpForm form, AnswerCallback callback,
                                engine::GameObject* callerObject, bool showLoading, bool dontShowPopup) {
    UWRHandler* runner = UWRHandler::Instance();
    if (!runner) {
        if (callback) callback(HttpAnswer{false, "No request runner", platform::HttpFailure::Other, 0});
        return {};
    }
    return runner->Upload(apiUrl() + operation, HttpMethod::POST, std::move(form), std::move(callback),
                          callerObject, showLoading, dontShowPopup);
}

std::string Server::RegionalUrl(std::string_view level, std::string_view parentKey,
                                std::string_view parentId) {
    std::string url = Settings().regionalBase;
    if (url.empty() || url.back() != '/') url += '/';
    url += "regional/" + std::string(level) + "?api_key=" + Encoded(Settings().regionalKey);
    if (!parentKey.empty()) url += "&" + std::string(parentKey) + "=" + Encoded(parentId);
    return url;
}

Server::Handle Server::GetProvinces(TextCallback callback, engine::GameObject* callerObject) {
    // Provinces are the top level, so there is no parent to filter by and the query holds just the
    // key.
    return Get(RegionalUrl("provinsi", "", ""), std::move(callback), callerObject);
}

// Each level below takes the id of one entry of the level above: province, city, subdistrict, then
// village.
Server::Handle Server::GetCities(const std::string& provinceId, TextCallback callback,
                                 engine::GameObject* callerObject) {
    return Get(RegionalUrl("kota", "provinsi_id", provinceId), std::move(callback), callerObject);
}

Server::Handle Server::GetSubdistrict(const std::string& cityId, TextCallback callback,
                                      engine::GameObject* callerObject) {
    return Get(RegionalUrl("kecamatan", "kota_id", cityId), std::move(callback), callerObject);
}

Server::Handle Server::GetUrbanVillage(const std::string& subdistrictId, TextCallback callback,
                                       engine::GameObject* callerObject) {
    return Get(RegionalUrl("kelurahan", "kecamatan_id", subdistrictId), std::move(callback), callerObject);
}

}  // namespace korvane::main
