/*
 * Chooses the list request for an entry's kind, then searches the answer for a record that agrees
 * with the entry's own form fields. Match hands over to one matcher per kind; each parses the
 * answer through ReadList, passes over records the wasDelivered callback already claims, and
 * returns the first one left that fits. An answer that cannot be read ends as Failed and not as
 * NotFound, so a broken look-up is never reported as proof that the write is absent. No state is
 * kept between calls.
 */
#include "outbox/OutboxLookUp.h"

#include <algorithm>
#include <boost/describe/class.hpp>
#include <charconv>
#include <ctime>
#include <utility>
#include <vector>

#include "net/json/Envelopes.h"
#include "net/json/JsonReader.h"

namespace korvane::main {
namespace {

// The list records as far as matching needs them, every field text: the reader keeps a number as its digits,
// so an id or a quantity matches whether the back-end writes it as a number or as text.
struct Line {
    std::string kode_product;
    std::string qty;
};
// Reflection knows only the members named in this list, so a new member has to be added here as
// well.
BOOST_DESCRIBE_STRUCT(Line, (), (kode_product, qty))

struct Lines {
    std::vector<Line> lines;
};
BOOST_DESCRIBE_STRUCT(Lines, (), (lines))

struct ListedOrder {
    std::string id_order;
    std::string id_outlet;
    std::string created_at;
    std::vector<Line> product;
};
BOOST_DESCRIBE_STRUCT(ListedOrder, (), (id_order, id_outlet, created_at, product))

struct ListedOutlet {
    std::string id_outlet;
    std::string nama_outlet;
    std::string no_telp;
};
BOOST_DESCRIBE_STRUCT(ListedOutlet, (), (id_outlet, nama_outlet, no_telp))

struct ListedTrack {
    std::string id;
    std::string username;
    std::string id_order;
    std::string start_date;
};
BOOST_DESCRIBE_STRUCT(ListedTrack, (), (id, username, id_order, start_date))

using Result = OutboxLookUp::Result;

Result Failed(std::string error) { return {Result::Kind::Failed, "", std::move(error)}; }
Result Found(std::string id) { return {Result::Kind::Found, std::move(id), ""}; }
Result NotFound() { return {Result::Kind::NotFound, "", ""}; }

// Strips spaces and tabs at both ends only; text made of nothing else gives "". For " 12" first is
// 1 and the last kept position 2, so two characters remain.
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Product code and quantity of each line, sorted: the back-end need not list the lines in the order sent.
std::vector<std::pair<std::string, long long>> Normalised(const std::vector<Line>& lines) {
    std::vector<std::pair<std::string, long long>> out;
    for (const Line& line : lines) {
        long long qty = 0;
        std::string digits = Trimmed(line.qty);
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), qty);
        // A quantity counts only when the whole text is an integer that fits: "12" gives 12, while
        // "2.5" stops at the point, and empty text fails at once, so both become -1.
        if (ec != std::errc{} || end != digits.data() + digits.size()) qty = -1;
        out.emplace_back(Trimmed(line.kode_product), qty);
    }
    // Equal product codes stay separate lines and are not summed: A with 1 and A with 2 does not
    // equal A with 3.
    std::sort(out.begin(), out.end());
    return out;
}

// Passes three gates in turn: the HTTP result, the shape of the envelope, and the envelope's own
// verdict. Only then is the data moved out, so an empty list returned here means the back-end
// really listed nothing.
template <class T>
engine::Result<std::vector<T>> ReadList(const HttpAnswer& answer) {
    // The reasons name no part of the answer: it lists the user's customers.
    if (!answer.success)
        return engine::Error{"the look-up failed (HTTP " + std::to_string(answer.status) + ")"};
    auto read = net::json::Read<ResponseDataArray<T>>(answer.text);
    if (!read) return engine::Error{"the look-up answer is not an envelope"};
    if (!read.value().IsSuccess()) return engine::Error{"the look-up was refused"};
    return std::move(read.value().data);
}

Result MatchOrder(const OutboxEntry& entry, const HttpAnswer& answer,
                  const OutboxLookUp::WasDelivered& delivered) {
    auto listed = ReadList<ListedOrder>(answer);
    if (!listed) return Failed(listed.error());
    // The "product" field holds the lines as JSON array text; wrapping it in an object lets the
    // same reader and the same Line type serve both sides of the comparison.
    auto sent = net::json::Read<Lines>("{\"lines\":" + entry.Field("product") + "}");
    if (!sent) return Failed("the entry's lines cannot be read");
    const auto lines = Normalised(sent.value().lines);
    // The time falls back to createdAt while firstSentAt is 0. With a first sending at 1000000 the
    // limit is 1000000 - 10800 = 989200, and an order listed as made before that is passed over.
    const int64_t since =
        (entry.firstSentAt ? entry.firstSentAt : entry.createdAt) - OutboxLookUp::kClockToleranceSeconds;
    for (const ListedOrder& order : listed.value()) {
        if (order.id_order.empty() || Trimmed(order.id_outlet) != Trimmed(entry.Field("id_outlet"))) continue;
        // Without a readable time the order cannot be told from an older one; it is only taken when
        // everything else matches and this device never matched it.
        int64_t created = OutboxLookUp::UnixSeconds(order.created_at);
        if (created >= 0 && created < since) continue;
        if (Normalised(order.product) != lines) continue;
        // Asked last, so the callback runs only for orders that otherwise match. When two equal
        // orders are listed and the first belongs to an earlier entry, the second is the one
        // found.
        if (delivered(order.id_order)) continue;
        return Found(order.id_order);
    }
    return NotFound();
}

Result MatchOutlet(const OutboxEntry& entry, const HttpAnswer& answer,
                   const OutboxLookUp::WasDelivered& delivered) {
    auto listed = ReadList<ListedOutlet>(answer);
    if (!listed) return Failed(listed.error());
    for (const ListedOutlet& outlet : listed.value()) {
        if (outlet.id_outlet.empty()) continue;
        // Name and phone must both agree. Only the outer blanks are forgiven; a difference in case
        // or inner spacing makes it another outlet.
        if (Trimmed(outlet.nama_outlet) != Trimmed(entry.Field("nama_outlet"))) continue;
        if (Trimmed(outlet.no_telp) != Trimmed(entry.Field("no_telp"))) continue;
        if (delivered(outlet.id_outlet)) continue;
        return Found(outlet.id_outlet);
    }
    return NotFound();
}

Result MatchTrack(const OutboxEntry& entry, const HttpAnswer& answer,
                  const OutboxLookUp::WasDelivered& delivered) {
    auto listed = ReadList<ListedTrack>(answer);
    if (!listed) return Failed(listed.error());
    for (const ListedTrack& track : listed.value()) {
        // User and start are compared exactly as written; only the order id is trimmed.
        if (track.username != entry.Field("username") ||
            Trimmed(track.id_order) != Trimmed(entry.Field("id_order")) ||
            track.start_date != entry.Field("start_date"))
            continue;
        // The list names no id for a track on every back-end; the three keys then stand for it.
        std::string id =
            track.id.empty() ? track.username + "|" + track.id_order + "|" + track.start_date : track.id;
        // The composed key is compared as text with the remembered ones, so a change to its order
        // or separator would make keys already remembered unrecognisable.
        if (delivered(id)) continue;
        return Found(id);
    }
    return NotFound();
}

}  // namespace

std::string OutboxLookUp::Operation(const OutboxEntry& entry) {
    switch (entry.kind) {
        case OutboxKind::Order:
            return "order/getAllList";
        case OutboxKind::Outlet:
            return "Outlet/getAllList";
        case OutboxKind::Track:
            return "Track/getAllList";
    }
    // Reached only by a kind outside the enum, which a stored row can produce because OutboxStore
    // casts the integer unchecked.
    return "";
}

HttpForm OutboxLookUp::Form(const OutboxEntry& entry) {
    HttpForm form;
    // Orders and outlets name the user under different fields. A track's form stays empty, which
    // is why MatchTrack compares the username itself.
    if (entry.kind == OutboxKind::Order) form.AddField("sales", entry.username);
    if (entry.kind == OutboxKind::Outlet) form.AddField("id_user", entry.username);
    return form;
}

OutboxLookUp::Result OutboxLookUp::Match(const OutboxEntry& entry, const HttpAnswer& answer,
                                         const WasDelivered& wasDelivered) {
    switch (entry.kind) {
        case OutboxKind::Order:
            return MatchOrder(entry, answer, wasDelivered);
        case OutboxKind::Outlet:
            return MatchOutlet(entry, answer, wasDelivered);
        case OutboxKind::Track:
            return MatchTrack(entry, answer, wasDelivered);
    }
    // Failed, because nothing was searched and NotFound would claim otherwise.
    return Failed("unknown kind");
}

int64_t OutboxLookUp::UnixSeconds(const std::string& dateTime) {
    std::tm tm{};
    if (dateTime.size() < 19) return -1;
    // The number must fill its whole width: "7:" in a two-digit place stops after one character
    // and is rejected.
    auto number = [&](size_t at, size_t length, int& out) {
        auto [end, ec] = std::from_chars(dateTime.data() + at, dateTime.data() + at + length, out);
        return ec == std::errc{} && end == dateTime.data() + at + length;
    };
    if (!number(0, 4, tm.tm_year) || !number(5, 2, tm.tm_mon) || !number(8, 2, tm.tm_mday) ||
        !number(11, 2, tm.tm_hour) || !number(14, 2, tm.tm_min) || !number(17, 2, tm.tm_sec))
        return -1;
    // std::tm counts years from 1900 and months from 0, so the year 2000 becomes 100 and March
    // becomes 2.
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    // A negative value lets mktime work out for itself whether daylight saving applies.
    tm.tm_isdst = -1;
    std::time_t seconds = std::mktime(&tm);
    return seconds == static_cast<std::time_t>(-1) ? -1 : static_cast<int64_t>(seconds);
}

}  // namespace korvane::main
