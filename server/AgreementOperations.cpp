/*
 * Keeps the user agreement: a text document put under the data directory at construction, and one
 * status row per id_warga. Get and Update both parse the id through IdOf first and report failure
 * as a false status with a message and null data.
 */
#include "AgreementOperations.h"

#include <charconv>
#include <filesystem>
#include <iostream>

#include "PrivateFile.h"

namespace backend {

namespace {

constexpr const char* kDocument =
    "Perjanjian Pengguna\n\n"
    "1. Aplikasi ini dipakai untuk pekerjaan penjualan lapangan perusahaan.\n"
    "2. Posisi Anda dibagikan selama Anda berbagi lokasi pada pelacakan pesanan.\n"
    "3. Data pesanan, outlet dan foto yang Anda kirim disimpan oleh perusahaan.\n"
    "4. Jaga kerahasiaan nama pengguna dan kata sandi Anda.\n";

// The 18-character limit keeps the number within int64_t, whose largest value has 19 digits.
engine::Result<int64_t> IdOf(const FormBody& form) {
    auto text = form.Require("id_warga", 18);
    if (!text) return engine::Error{text.error()};
    int64_t id = -1;
    // from_chars stops at the first character that is not part of the number, so "12a" leaves end
    // before the "a" and is refused. "-5" parses and is caught by the sign test.
    auto [end, error] = std::from_chars(text.value().data(), text.value().data() + text.value().size(), id);
    if (error != std::errc{} || end != text.value().data() + text.value().size() || id < 0)
        return engine::Error{"The field 'id_warga' must be a whole number"};
    return id;
}

}  // namespace

// A document already there is kept, so an edited text survives a restart. A failed write is only
// logged, and construction goes on.
AgreementOperations::AgreementOperations(Database& database, const std::string& dataDirectory)
    : database_(database) {
    namespace fs = std::filesystem;
    fs::path document = fs::path(dataDirectory) / kDocumentPath;
    std::error_code ec;
    if (fs::exists(document, ec)) return;
    fs::create_directories(document.parent_path(), ec);
    if (auto written = PrivateFile::Write(document.string(), kDocument); !written)
        std::cerr << "cannot write the agreement document: " << written.error() << "\n";
}

Json AgreementOperations::Get(const FormBody& form) const {
    auto id = IdOf(form);
    if (!id) return Envelope::Make(StatusKind::Boolean, false, id.error(), nullptr);
    Json data;
    // Written from the parsed number, so "007" comes back as "7".
    data["id_warga"] = std::to_string(id.value());
    {
        auto session = database_.Read();
        auto user = session.Prepare("SELECT nama FROM app_user WHERE id = ?");
        user.Bind(id.value());
        // An id without a user still gets a successful answer, with an empty name.
        data["nama_warga"] = user.Step() ? user.Text(0) : "";
        data["file_url"] = baseUrl_ + "/" + kDocumentPath;
        auto accepted = session.Prepare("SELECT status FROM agreement WHERE id_warga = ?");
        accepted.Bind(id.value());
        // No row reads as 0, the same as a stored 0.
        data["status_agreement"] = accepted.Step() ? accepted.Integer(0) : 0;
    }
    return Envelope::Make(StatusKind::Boolean, true, "Data found", std::move(data));
}

Json AgreementOperations::Update(const FormBody& form) const {
    auto id = IdOf(form);
    if (!id) return Envelope::Make(StatusKind::Boolean, false, id.error(), nullptr);
    auto status = form.Require("status", 1);
    if (!status || (status.value() != "0" && status.value() != "1"))
        return Envelope::Make(StatusKind::Boolean, false, "The field 'status' must be 0 or 1", nullptr);
    // Taken after the checks, so a refused form never waits for the lock.
    auto session = database_.Lock();
    // The upsert needs id_warga to be unique in the table. Sending 1 and then 0 leaves one row
    // holding 0.
    session
        .Prepare(
            "INSERT INTO agreement (id_warga, status) VALUES (?, ?) "
            "ON CONFLICT (id_warga) DO UPDATE SET status = excluded.status")
        .Bind(id.value(), status.value() == "1" ? 1 : 0)
        .Run();
    return Envelope::Make(StatusKind::Boolean, true, "Agreement saved", nullptr);
}

}  // namespace backend
