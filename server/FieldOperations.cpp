/*
 * Handles form requests from the field and answers each with an envelope. The two writes, outlets
 * and tracks, check the form first, then take the writer, open a transaction and look for an
 * earlier answer to the same request before storing anything. The new answer is remembered in that
 * transaction, so record and answer are committed together or not at all. An outlet's photo is
 * staged on disk before the commit and moved into place after it. Listing tracks uses a reader,
 * and attendance is computed from the date without the database.
 */
#include "FieldOperations.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <map>

#include "ClientRequest.h"
#include "Clock.h"
#include "OutletRecord.h"
#include "PrivateFile.h"
#include "Users.h"

namespace backend {

namespace {

// 6 MiB, 6291456 bytes, for the text of one track.
constexpr size_t kMaxTrackBytes = 6 << 20;

// A coordinate as decimal text with a full stop, within [-limit, limit].
bool IsCoordinate(const std::string& text, double limit) {
    // The length and character checks come before the conversion because from_chars would also
    // take forms such as "1e1", "inf" or "nan".
    if (text.empty() || text.size() > 32) return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.' && c != '-') return false;
    double value = 0;
    // from_chars ignores the locale, so the decimal sign is a full stop everywhere. It stops at
    // the first character that does not fit, hence the test that it reached the end: "6.1.2"
    // parses as 6.1 and is refused.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() && value >= -limit && value <= limit;
}

// Counts digits only; spaces and hyphens may stand between them and a plus only at the very start.
// "+62 21-345670" has 10 digits and passes, while "62+21345670" fails at the plus.
bool IsPhoneNumber(const std::string& text) {
    size_t digits = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (std::isdigit(static_cast<unsigned char>(c)))
            ++digits;
        else if (!(c == '+' && i == 0) && c != '-' && c != ' ')
            return false;
    }
    return digits >= 6 && digits <= 15;
}

constexpr size_t kMaxPhotoBytes = 5 << 20;

// The photo's own file name reduced to safe characters, so it can never leave its folder.
std::string SafeFileName(const std::string& sent) {
    // Cuts at the last slash of either kind, because a Windows client may send backslashes:
    // "pics\shop 1.jpg" becomes "shop 1.jpg" here and "shop_1.jpg" after the loop.
    std::string name =
        sent.substr(sent.find_last_of("/\\") == std::string::npos ? 0 : sent.find_last_of("/\\") + 1);
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '_') c = '_';
    while (!name.empty() && name.front() == '.') name.erase(0, 1);
    // Keeps the last 100 characters rather than the first, so the file extension survives.
    if (name.size() > 100) name = name.substr(name.size() - 100);
    // A name made only of dots, or one ending in a slash, has nothing left by now and gets a fixed
    // name.
    return name.empty() ? "photo.jpg" : name;
}

// Compares the opening bytes, three for JPEG and eight for PNG; the file name and the content type
// sent with the part play no role.
bool IsImage(const std::string& bytes) {
    return bytes.starts_with("\xFF\xD8\xFF") || bytes.starts_with("\x89PNG\r\n\x1A\n");
}

// 372 is 12 x 31, so each date has a number of its own. The product is unsigned and wraps, which
// is well defined.
int StatusOfDay(int year, int month, int day) {
    // A fixed scramble of the date, weighted like a real month: mostly on time, now and then the others.
    unsigned h = static_cast<unsigned>(year * 372 + month * 31 + day) * 2654435761u;
    // Uses the upper half of the product to get 0 to 19. Twelve of the twenty values give code 4,
    // three give 0, two each give 1 and 2, and one gives 3. For 2026-12-01 the number is 754045,
    // the roll 15 and the code 1.
    unsigned roll = (h >> 16) % 20;
    return roll < 12 ? 4 : roll < 15 ? 0 : roll < 17 ? 1 : roll < 19 ? 2 : 3;
}

}  // namespace

// The form is checked before the writer is locked, so a bad one holds up no other write. From the
// transaction on, each early return rolls back.
Json FieldOperations::AddOutlet(const FormBody& form) const {
    static constexpr const char* kText[] = {
        "nama_outlet", "no_telp",   "id_kode_outlet", "id_user", "provinsi", "kota",
        "kecamatan",   "kelurahan", "nama_jalan",     "long",    "lat"};
    std::map<std::string, std::string> v;
    // Stops at the first field that fails, so the order of the list decides which error the user
    // sees.
    for (const char* name : kText) {
        auto value = form.Require(name, 200);
        if (!value) return Envelope::Failed(value.error());
        v[name] = value.value();
    }
    if (!IsPhoneNumber(v["no_telp"])) return Envelope::Failed("The field 'no_telp' is not a phone number");
    if (!IsCoordinate(v["lat"], 90)) return Envelope::Failed("The field 'lat' is not a latitude");
    if (!IsCoordinate(v["long"], 180)) return Envelope::Failed("The field 'long' is not a longitude");

    // The photo is optional: null means none was sent, while one that was sent but is empty is
    // refused.
    const FilePart* photo = form.File("foto_outlet");
    if (photo && (photo->bytes.empty() || photo->bytes.size() > kMaxPhotoBytes))
        return Envelope::Failed("The photo must be between 1 byte and 5 MiB");
    if (photo && !IsImage(photo->bytes)) return Envelope::Failed("The photo must be a JPEG or PNG image");
    auto request = ClientRequest::From(form, "outlet/add", v["id_user"]);
    if (!request) return Envelope::Failed(request.error());

    // Declared before the transaction and therefore destroyed after it, so the writer stays locked
    // until the commit or rollback is over.
    auto session = database_.Lock();
    if (!Users::Exists(session, v["id_user"])) return Envelope::Failed("Unknown user '" + v["id_user"] + "'");
    Transaction transaction(session);
    // Before the photo is written: a repeat stores no second copy.
    if (auto earlier = request.value().Earlier(session)) return std::move(*earlier);
    int64_t category = 0;
    {
        // Compares the id as text, so the sent value needs no parsing: "1" matches, "01" and "abc"
        // simply find no row.
        auto row = session.Prepare("SELECT id FROM market_category WHERE CAST(id AS TEXT) = ?");
        row.Bind(v["id_kode_outlet"]);
        if (!row.Step()) return Envelope::Failed("Unknown market category '" + v["id_kode_outlet"] + "'");
        category = row.Integer(0);
    }
    // The comparison in ORDER BY puts a matching province first and the lowest id breaks ties:
    // "Jawa Barat" finds the depot in JAWA BARAT whatever the case of its letters.
    int64_t depot = 0;
    {
        // The depot of the same province serves the outlet; without one, the first depot does.
        auto row =
            session.Prepare("SELECT id FROM depot ORDER BY upper(provinsi) = upper(?) DESC, id LIMIT 1");
        row.Bind(v["provinsi"]);
        if (!row.Step()) return Envelope::Failed("There is no depot to serve the outlet");
        depot = row.Integer(0);
    }
    int64_t id = session.NextId("outlet");
    char idOutlet[32];
    // Four digits are a minimum, not a limit: 6 gives OTL-0006 and 12345 gives OTL-12345.
    std::snprintf(idOutlet, sizeof idOutlet, "OTL-%04lld", static_cast<long long>(id));
    std::string photoFolder, photoName;
    namespace fs = std::filesystem;
    const fs::path uploads(uploadDirectory_);
    const fs::path staged = uploads / ".staging" / idOutlet;
    // The photo waits in a folder that is never served and moves into place only after the commit, so a
    // failed or interrupted registration leaves nothing that a later outlet of this number could inherit.
    struct StagedPhoto {
        // Stays empty until a photo is staged, so a registration without one removes nothing. The
        // destructor runs before those of the transaction and the session, while the writer is
        // still locked, so no other registration can be using the folder of this number.
        fs::path folder;
        ~StagedPhoto() {
            std::error_code ignored;
            if (!folder.empty()) fs::remove_all(folder, ignored);
        }
    } cleanup;
    if (photo) {
        photoFolder = "uploads/outlets/" + std::string(idOutlet);
        photoName = SafeFileName(photo->fileName);
        std::error_code ec;
        // An interrupted registration was never committed, so its number is handed out again and
        // its staged files may still be here.
        fs::remove_all(staged, ec);
        // Set before the folder is made, so that a failure half-way through is cleaned up too.
        cleanup.folder = staged;
        fs::create_directories(staged, ec);
        auto saved = PrivateFile::Write((staged / photoName).string(), photo->bytes);
        // ec holds the result of create_directories, which replaced that of remove_all; a missing
        // folder is reported ahead of the failed write it causes.
        if (ec || !saved) {
            std::cerr << "cannot store the photo of " << idOutlet << ": "
                      << (ec ? ec.message() : saved.error()) << "\n";
            return Envelope::Failed("The photo could not be stored");
        }
    }
    session
        .Prepare(
            "INSERT INTO outlet (id, id_outlet, category_id, depot_id, nama_outlet, no_telp, provinsi, kota, "
            "kecamatan, kelurahan, nama_jalan, created_at, id_user, lat, long, file_path_photo, "
            "file_name_photo) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
        .Bind(id, idOutlet, category, depot, v["nama_outlet"], v["no_telp"], v["provinsi"], v["kota"],
              v["kecamatan"], v["kelurahan"], v["nama_jalan"], Clock::Now(), v["id_user"], v["lat"],
              v["long"], photoFolder, photoName)
        .Run();
    Json record;
    {
        // Reads the new row back inside the transaction, so the answer has the form OutletRecord
        // gives. The row was just inserted and its category was checked above, so the join finds
        // it.
        auto row =
            session.Prepare(std::string("SELECT ") + OutletRecord::kColumns +
                            " FROM outlet o JOIN market_category c ON c.id = o.category_id WHERE o.id = ?");
        row.Bind(id);
        row.Step();
        record = OutletRecord::From(row, 1);
    }
    Json answer = Envelope::Success("Outlet " + std::string(idOutlet) + " registered", std::move(record));
    // Must come before the commit: if the connection drops afterwards, a repeat finds this answer
    // instead of registering a second outlet.
    request.value().Remember(session, answer);
    transaction.Commit();
    // The outlet is already committed here, so a failed move is only logged and the answer stays a
    // success. The old folder goes first because a rename cannot replace a directory that has
    // files in it.
    if (photo) {
        const fs::path folder = uploads / "outlets" / idOutlet;
        std::error_code ec;
        fs::remove_all(folder, ec);  // left by a server that wrote photos before committing
        fs::create_directories(folder.parent_path(), ec);
        fs::rename(staged, folder, ec);
        if (ec)
            std::cerr << "cannot move the photo of " << idOutlet << " into place: " << ec.message() << "\n";
    }
    return answer;
}

// Follows the same order as AddOutlet: form checks, writer, transaction, earlier answer, then the
// insert with its remembered answer.
Json FieldOperations::SendTrack(const FormBody& form) const {
    auto username = form.Require("username", 64);
    if (!username) return Envelope::Failed(username.error());
    auto log = form.Require("log", kMaxTrackBytes);
    if (!log) return Envelope::Failed(log.error());
    auto start = form.Require("start_date", 19);
    if (!start) return Envelope::Failed(start.error());
    auto end = form.Require("end_date", 19);
    if (!end) return Envelope::Failed(end.error());
    auto order = form.Require("id_order", 64);
    if (!order) return Envelope::Failed(order.error());
    if (!Clock::IsDateTime(start.value()) || !Clock::IsDateTime(end.value()))
        return Envelope::Failed("Dates must be written as yyyy-MM-dd HH:mm:ss");
    // The form yyyy-MM-dd HH:mm:ss has fixed widths with the largest unit first, so comparing text
    // compares times. Equal start and end are accepted.
    if (end.value() < start.value()) return Envelope::Failed("The track ends before it starts");
    auto request = ClientRequest::From(form, "Track/send", username.value());
    if (!request) return Envelope::Failed(request.error());

    auto session = database_.Lock();
    if (!Users::Exists(session, username.value()))
        return Envelope::Failed("Unknown user '" + username.value() + "'");
    Transaction transaction(session);
    // Comes before the order is looked up, so a repeat gets its first answer without being checked
    // against the orders again.
    if (auto earlier = request.value().Earlier(session)) return std::move(*earlier);
    {
        auto known = session.Prepare("SELECT 1 FROM sales_order WHERE id_order = ?");
        known.Bind(order.value());
        if (!known.Step()) return Envelope::Failed("Order '" + order.value() + "' does not exist");
    }
    int64_t id = session.NextId("track_log");
    session
        .Prepare(
            "INSERT INTO track_log (id, username, id_order, start_date, end_date, log) VALUES (?, ?, ?, ?, "
            "?, ?)")
        .Bind(id, username.value(), order.value(), start.value(), end.value(), log.value())
        .Run();
    Json answer = Envelope::Success("Track saved", Json{{"id_track", id}});
    request.value().Remember(session, answer);
    transaction.Commit();
    return answer;
}

// Returns the tracks of every user, latest start first and the higher id first among equals. The
// LEFT JOIN keeps a track whose user has no row and gives it an empty name.
Json FieldOperations::Tracks(const FormBody&) const {
    auto session = database_.Read();
    auto rows = session.Prepare(
        "SELECT t.start_date, t.end_date, t.username, t.log, t.id_order, coalesce(u.nama, '') FROM track_log "
        "t "
        "LEFT JOIN app_user u ON u.username = t.username ORDER BY t.start_date DESC, t.id DESC");
    // Starts as an array rather than null, because the envelope drops null data; with no tracks
    // the client still gets an empty list.
    Json list = Json::array();
    while (rows.Step()) {
        Json track;
        track["start_date"] = rows.Text(0);
        track["end_date"] = rows.Text(1);
        track["username"] = rows.Text(2);
        track["log"] = rows.Text(3);
        track["id_order"] = rows.Text(4);
        track["nama_sales"] = rows.Text(5);
        list.push_back(std::move(track));
    }
    return Envelope::Success("Data found", std::move(list));
}

Json FieldOperations::AttendanceStatus(const FormBody& form) const {
    auto yearText = form.Require("year", 4);
    if (!yearText) return Envelope::Failed(yearText.error());
    auto monthText = form.Require("month", 2);
    if (!monthText) return Envelope::Failed(monthText.error());
    int year = 0, month = 0;
    // Accepts the text only if it is a number to its last character: "07" gives 7, while "7x" and
    // "+7" are refused.
    auto parse = [](const std::string& text, int& out) {
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
        return error == std::errc{} && end == text.data() + text.size();
    };
    if (!parse(yearText.value(), year) || year < 2000 || year > 2100)
        return Envelope::Failed("The field 'year' must be a year from 2000 to 2100");
    if (!parse(monthText.value(), month) || month < 1 || month > 12)
        return Envelope::Failed("The field 'month' must be a month from 1 to 12");

    std::string today = Clock::Now().substr(0, 10);
    Json days = Json::array();
    for (int day = 1; day <= Clock::DaysInMonth(year, month); ++day) {
        char date[32];
        std::snprintf(date, sizeof date, "%04d-%02d-%02d", year, month, day);
        // Both sides are zero-padded dates, so the text comparison follows the calendar. A past
        // month is listed in full, the current one up to and including today, and a future one
        // gives an empty list.
        if (date > today) break;
        Json record;
        record["id"] = date;
        record["name"] = std::to_string(StatusOfDay(year, month, day));
        days.push_back(std::move(record));
    }
    return Envelope::Success("Data found", std::move(days));
}

}  // namespace backend
