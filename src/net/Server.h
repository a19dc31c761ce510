#pragma once
// The catalogue of back-end operations. Each builds its URL from the configured base URL and its form from
// its arguments and hands both to the request runner; screens never build back-end URLs themselves. The
// answers arrive at the caller's callback as text, for the caller to parse.

#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "net/BackEnd.h"
#include "net/UWRHandler.h"
#include "sales/records/OrderRecords.h"

namespace korvane::main {

class Server : public engine::Component {
    ENGINE_COMPONENT(Server)
public:
    static constexpr const char* kApiPath = BackEnd::kApiPath;
    static constexpr const char* kSessionHeader = BackEnd::kSessionHeader;

    static void Configure(ServerSettings settings);
    static const std::string& baseUrl();
    static std::string apiUrl();
    // "Basic " + the Base64 of the credential; the runner sends it to the back-end only.
    static std::string tokenAuthBasic();
    // Whether `url` has the scheme, host and port of the base URL, compared after parsing both.
    static bool IsBackEndUrl(std::string_view url);
    // The address of a file that the back-end serves; "" for an empty path.
    static std::string GetValidUrl(std::string_view path);

    using Handle = engine::RoutineHandle;
    static Handle SignInNew(const std::string& username, const std::string& password, TextCallback callback,
                            engine::GameObject* callerObject);
    // Ends the current session on the back-end, quietly: no loading overlay, no popup, whatever the answer
    // (a back-end without the operation answers 404).
    static Handle SignOutSession();
    static Handle GetStatusMaintenance(TextCallback callback, engine::GameObject* callerObject);
    static Handle LatestVersion(TextCallback callback, engine::GameObject* callerObject);
    // The same three for callers that must tell an unanswered request from an answer (start-up, offline
    // mode).
    static Handle GetStatusMaintenance(AnswerCallback callback, engine::GameObject* callerObject,
                                       bool showLoading, bool _dontShowPopup);
    static Handle LatestVersion(AnswerCallback callback, engine::GameObject* callerObject, bool showLoading,
                                bool _dontShowPopup);
    static Handle SignInNew(const std::string& username, const std::string& password, AnswerCallback callback,
                            engine::GameObject* callerObject, bool _dontShowPopup);
    static Handle GetAgreement(TextCallback callback, engine::GameObject* callerObject);
    static Handle SendAgreementAccept(TextCallback callback, engine::GameObject* callerObject);
    static Handle GetSalesOrders(TextCallback callback, engine::GameObject* callerObject);
    static Handle CreateSalesOrder(const std::string& idOutlet,
                                   const std::vector<DataPelkOrderCreate>& orders, TextCallback callback,
                                   engine::GameObject* callerObject);
    static Handle GetOutlets(TextCallback callback, engine::GameObject* callerObject);
    static Handle GetOutletsBySales(TextCallback callback, engine::GameObject* callerObject);
    static Handle GetProductsByOutlet(const std::string& idOutlet, TextCallback callback,
                                      engine::GameObject* callerObject);
    static Handle GetListDepo(TextCallback callback, engine::GameObject* callerObject);
    // The products of the depot with code `kodeDepo`, with their stock, answered as GetProductsByOutlet is.
    static Handle GetProductByDepo(const std::string& kodeDepo, TextCallback callback,
                                   engine::GameObject* callerObject);
    static Handle GetMarketCategories(TextCallback callback, engine::GameObject* callerObject);
    struct OutletForm {
        std::string outletName;
        std::string phoneNumber;
        std::string idOutletCode;
        std::string province;
        std::string city;
        std::string subdistrict;
        std::string village;
        std::string address;
        double longitude = 0;
        double latitude = 0;
        std::string outletPhoto;     // the photo's bytes; none when empty
        std::string outletPhotoUrl;  // the photo's file path on the device
    };
    static Handle CreateOutlet(const OutletForm& outlet, TextCallback callback,
                               engine::GameObject* callerObject);
    static Handle GetSalesPathLogs(TextCallback callback, engine::GameObject* callerObject);
    static Handle SendPathLogs(const std::string& username, const std::string& orderId,
                               const std::string& data, const std::string& startDate,
                               const std::string& endDate, TextCallback callback,
                               engine::GameObject* callerObject);
    static Handle GetAttendenceStatus(int year, int month, TextCallback callback,
                                      engine::GameObject* callerObject);

    // The forms of the writes, as their operations send them and as the outbox keeps them.
    static HttpForm SalesOrderForm(const std::string& idOutlet,
                                   const std::vector<DataPelkOrderCreate>& orders);
    static HttpForm OutletFormFields(const OutletForm& outlet);
    static HttpForm PathLogsForm(const std::string& username, const std::string& orderId,
                                 const std::string& data, const std::string& startDate,
                                 const std::string& endDate);
    // A POST of `form` to the API path `operation`, answered with the whole outcome.
    static Handle PostForm(const std::string& operation, HttpForm form, AnswerCallback callback,
                           engine::GameObject* callerObject, bool showLoading = true,
                           bool dontShowPopup = false);

    // The regional-data service: GETs without the back-end's credential. Identifiers are percent-encoded.
    static Handle GetProvinces(TextCallback callback, engine::GameObject* callerObject);
    static Handle GetCities(const std::string& provinceId, TextCallback callback,
                            engine::GameObject* callerObject);
    static Handle GetSubdistrict(const std::string& cityId, TextCallback callback,
                                 engine::GameObject* callerObject);
    static Handle GetUrbanVillage(const std::string& subdistrictId, TextCallback callback,
                                  engine::GameObject* callerObject);
    // The address of one regional list: base + "regional/" + level + "?api_key=" + key [+ "&" + key = id].
    static std::string RegionalUrl(std::string_view level, std::string_view parentKey,
                                   std::string_view parentId);

    // Coordinates as decimal text with a full stop, in the shortest form that reads back the same.
    static std::string DecimalText(double value);

protected:
    void Awake() override;
};

}  // namespace korvane::main
