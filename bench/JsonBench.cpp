// Reading and writing the two largest answers: 50,000 outlets (about 27 MB) and 5,000 orders with their lines
// (about 5 MB). Each iteration times, on the same text, the generic reader (with its padded copy and in
// place), a hand-written simdjson on-demand reader into the same structs (the reference), a plain scan that
// counts quotes (the limit for anything that looks at every byte) and the generic writer.

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>

#include "net/json/Envelopes.h"
#include "net/json/JsonReader.h"
#include "net/json/JsonWriter.h"
#include "sales/records/OrderRecords.h"
#include "sales/records/OutletRecords.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace korvane::main;
namespace od = simdjson::ondemand;

using Outlets = ResponseDataArray<DataPelkOutlet>;
using Orders = ResponseDataArray<DataPelkOrderDetail>;

// The generators pick from these three tables with a fixed i % 4, so each must keep at least four
// entries, and a fifth would not be used until that modulus changes.
const char* const kStreets[] = {"Jl. Jenderal Sudirman Kav. 52-53", "Jl. Raya Bogor KM 27 No. 14",
                                "Jl. Letjen S. Parman No. 28, Ruko Blok B", "Gg. Melati III RT 004/RW 011"};
const char* const kVillages[] = {"Kebayoran Lama Utara", "Cipinang Besar Selatan", "Sukamaju Baru",
                                 "Tegal Alur"};
const char* const kCities[] = {"Kota Administrasi Jakarta Selatan", "Kabupaten Bogor", "Kota Depok",
                               "Kota Bekasi"};

// Derives a repeatable time stamp from the index, so every run measures the same text. Days stop
// at 28 and are therefore valid in every month. Index 100 gives month 1 + 4, day 1 + 16, hour 4,
// minute 40 and second 700 % 60 = 40, so "2024-05-17 04:40:40".
std::string Stamp(int i) {
    char text[32];
    std::snprintf(text, sizeof text, "2024-%02d-%02d %02d:%02d:%02d", 1 + i % 12, 1 + i % 28, i % 24, i % 60,
                  (i * 7) % 60);
    return text;
}

// The back-end writes the longitude key as "long" and the coordinates as numbers.
std::string OutletAnswer(int count) {
    // The answer is built as the real structs and serialised by the generic writer, then patched
    // as text, because the writer itself produces the key "long_" with a quoted value.
    Outlets answer;
    answer.status = "success";
    answer.message = "Data outlet ditemukan";
    for (int i = 0; i < count; ++i) {
        DataPelkOutlet o;
        o.number = i + 1;
        o.id_outlet = "OUT-" + std::to_string(100000 + i);
        o.id_kode_outlet = std::to_string(1 + i % 9);
        o.kode_outlet = "MT-0" + std::to_string(1 + i % 9);
        // The quotes inside the name are escaped in the JSON, so both readers have to unescape
        // this field in every record and cannot simply take the raw bytes.
        o.nama_outlet = "Toko Sumber Rejeki \"" + std::to_string(i) + "\" Cabang Pasar Minggu";
        o.no_telp = "+62 812-" + std::to_string(3000 + i % 7000) + "-" + std::to_string(1000 + i % 9000);
        o.provinsi = "DKI Jakarta";
        o.kota = kCities[i % 4];
        o.kecamatan = "Kecamatan Pasar Minggu";
        o.kelurahan = kVillages[i % 4];
        o.nama_jalan = std::string(kStreets[i % 4]) + ", dekat Masjid Al-Ikhlas, seberang SDN 05 Pagi";
        o.created_at = Stamp(i);
        o.id_user = "sales.budi." + std::to_string(i % 40);
        o.file_path_photo = "uploads/outlet/2024/" + std::to_string(1 + i % 12) + "/";
        o.file_name_photo =
            "IMG_20240" + std::to_string(1 + i % 9) + "_" + std::to_string(123456 + i) + "_outlet.jpg";
        // The remainder is taken before the addition, so the decimals keep seven digits: latitudes
        // run from -6.2000000 up to below -6.3, longitudes from 106.8000000 up to below 106.9.
        o.lat = "-6." + std::to_string(2000000 + i * 37 % 999999);
        o.long_ = "106." + std::to_string(8000000 + i * 53 % 999999);
        answer.data.push_back(std::move(o));
    }
    std::string text = net::json::Write(answer);
    std::string out;
    // Each patched record loses three characters, the underscore and the two quotes round the
    // longitude, so the result fits in the size of the original text.
    out.reserve(text.size());
    // Numbers for the coordinates and the back-end's key name.
    for (size_t at = 0; at < text.size();) {
        // The search strings contain no spaces and expect lat before long_, so this loop depends
        // on the writer's compact output and on its field order.
        size_t lat = text.find("\"lat\":\"", at);
        // No further record: the rest of the text, with the closing brackets, is copied as it is.
        // An answer without outlets takes this branch at once and comes out unchanged.
        if (lat == std::string::npos) {
            out.append(text, at, std::string::npos);
            break;
        }
        out.append(text, at, lat - at);
        // 7 is the length of the lat key with its colon and opening quote, and 9 below is the same
        // for long_. Taking the next quote as the end of the value works because coordinates hold
        // no escaped quotes.
        size_t latEnd = text.find('"', lat + 7);
        size_t lon = text.find("\"long_\":\"", latEnd);
        size_t lonEnd = text.find('"', lon + 9);
        out += "\"lat\":\"";
        out.append(text, lat + 7, latEnd - lat - 7);
        // What stood between the end of the latitude and the long_ key is replaced by this
        // literal, not copied, so a field written between the two would be lost. The latitude
        // stays a string while the longitude becomes a bare number, which gives the readers both
        // forms to handle.
        out += "\",\"long\":";
        out.append(text, lon + 9, lonEnd - lon - 9);
        at = lonEnd + 1;
    }
    return out;
}

// Builds the nested case: small order records, each with its own array of product lines. No
// patching is needed here, since the reference reads the same keys that the writer produces.
std::string OrderAnswer(int count) {
    Orders answer;
    answer.status = "success";
    answer.message = "";
    for (int i = 0; i < count; ++i) {
        DataPelkOrderDetail d;
        d.created_at = Stamp(i);
        d.id_order = "SO/2024/" + std::to_string(700000 + i);
        d.sales = "sales.budi." + std::to_string(i % 40);
        // For the 5,000 orders used below, i * 7 stays under 50,000, so the ids fall within the
        // range that OutletAnswer generates for 50,000 outlets.
        d.id_outlet = "OUT-" + std::to_string(100000 + i * 7 % 50000);
        d.nama_outlet = "Toko Sumber Rejeki " + std::to_string(i);
        d.provinsi = "DKI Jakarta";
        d.kota = kCities[i % 4];
        d.kecamatan = "Pasar Minggu";
        d.kelurahan = kVillages[i % 4];
        for (int line = 0; line < 4 + i % 3; ++line) {
            int qty = 1 + (i + line) % 48;
            int64_t price = 2500 + 500 * ((i * 3 + line) % 90);
            d.product.push_back({"PRD-" + std::to_string(1000 + (i + line * 13) % 400),
                                 "Kopi Bubuk Robusta 200 gr Sachet " + std::to_string(line), qty, price,
                                 qty * price});
        }
        answer.data.push_back(std::move(d));
    }
    return net::json::Write(answer);
}

// The reference: what one would write by hand for these two answers.
std::string_view Text(od::value v, simdjson::error_code& error) {
    // Gives a number as its source text and a string unescaped. The view points into the JSON
    // buffer or into the parser's own string buffer, which the next iterate call reuses, so the
    // caller has to take the text before then. The number branch leaves error untouched.
    std::string_view s;
    if (v.type() == od::json_type::number) {
        // The raw token of a number runs up to the next token and so can include trailing blanks,
        // which would make the text differ from the generic reader's.
        s = v.raw_json_token();
        while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
        return s;
    }
    error = v.get_string().get(s);
    return s;
}

// Walks the document once, forwards, and dispatches on the key at each level; fields may come in
// any order and unknown keys are skipped. Records are appended to out, so the caller must pass an
// empty envelope for the result to equal the generic reader's.
bool ReferenceOutlets(od::parser& parser, simdjson::padded_string_view json, Outlets& out) {
    od::document doc;
    if (parser.iterate(json).get(doc)) return false;
    simdjson::error_code error{};
    for (auto field : doc.get_object()) {
        od::raw_json_string key = field.key();
        if (key == "status")
            out.status = Text(field.value(), error);
        else if (key == "message")
            out.message = Text(field.value(), error);
        else if (key == "data") {
            for (auto item : field.value().get_array()) {
                // The record is filled in place at the end of the vector, which saves a move. The
                // reference is valid only until the next emplace_back, so it must not outlive this
                // pass of the loop.
                DataPelkOutlet& o = out.data.emplace_back();
                for (auto f : item.get_object()) {
                    // The comparisons below work on the raw key bytes without unescaping, which is
                    // enough because these keys contain no escapes.
                    od::raw_json_string k = f.key();
                    // The conversion from simdjson's result type throws on an error, as does the
                    // integer conversion below, so such a failure leaves this function as an
                    // exception and not as false.
                    od::value v = f.value();
                    if (k == "number")
                        o.number = static_cast<int32_t>(int64_t(v.get_int64()));
                    else if (k == "id_outlet")
                        o.id_outlet = Text(v, error);
                    else if (k == "id_kode_outlet")
                        o.id_kode_outlet = Text(v, error);
                    else if (k == "kode_outlet")
                        o.kode_outlet = Text(v, error);
                    else if (k == "nama_outlet")
                        o.nama_outlet = Text(v, error);
                    else if (k == "no_telp")
                        o.no_telp = Text(v, error);
                    else if (k == "provinsi")
                        o.provinsi = Text(v, error);
                    else if (k == "kota")
                        o.kota = Text(v, error);
                    else if (k == "kecamatan")
                        o.kecamatan = Text(v, error);
                    else if (k == "kelurahan")
                        o.kelurahan = Text(v, error);
                    else if (k == "nama_jalan")
                        o.nama_jalan = Text(v, error);
                    else if (k == "created_at")
                        o.created_at = Text(v, error);
                    else if (k == "id_user")
                        o.id_user = Text(v, error);
                    else if (k == "file_path_photo")
                        o.file_path_photo = Text(v, error);
                    else if (k == "file_name_photo")
                        o.file_name_photo = Text(v, error);
                    else if (k == "lat")
                        o.lat = Text(v, error);
                    else if (k == "long" || k == "long_")
                        o.long_ = Text(v, error);
                }
            }
        }
    }
    return !error;
}

// Same scheme as ReferenceOutlets with one more level for the product lines. It also appends, so
// out must start empty.
bool ReferenceOrders(od::parser& parser, simdjson::padded_string_view json, Orders& out) {
    od::document doc;
    if (parser.iterate(json).get(doc)) return false;
    simdjson::error_code error{};
    for (auto field : doc.get_object()) {
        od::raw_json_string key = field.key();
        if (key == "status")
            out.status = Text(field.value(), error);
        else if (key == "message")
            out.message = Text(field.value(), error);
        else if (key == "data") {
            for (auto item : field.value().get_array()) {
                DataPelkOrderDetail& d = out.data.emplace_back();
                for (auto f : item.get_object()) {
                    od::raw_json_string k = f.key();
                    od::value v = f.value();
                    if (k == "created_at")
                        d.created_at = Text(v, error);
                    else if (k == "id_order")
                        d.id_order = Text(v, error);
                    else if (k == "sales")
                        d.sales = Text(v, error);
                    else if (k == "id_outlet")
                        d.id_outlet = Text(v, error);
                    else if (k == "nama_outlet")
                        d.nama_outlet = Text(v, error);
                    else if (k == "provinsi")
                        d.provinsi = Text(v, error);
                    else if (k == "kota")
                        d.kota = Text(v, error);
                    else if (k == "kecamatan")
                        d.kecamatan = Text(v, error);
                    else if (k == "kelurahan")
                        d.kelurahan = Text(v, error);
                    else if (k == "product") {
                        // An on-demand value can be read only once and in document order, so the
                        // whole product array is consumed here before the loop moves to the
                        // order's next field.
                        for (auto lineValue : v.get_array()) {
                            DataPelkOrderDetail::DataProduct& line = d.product.emplace_back();
                            for (auto lf : lineValue.get_object()) {
                                od::raw_json_string lk = lf.key();
                                od::value lv = lf.value();
                                if (lk == "kode_product")
                                    line.kode_product = Text(lv, error);
                                else if (lk == "nama_product")
                                    line.nama_product = Text(lv, error);
                                else if (lk == "qty")
                                    line.qty = static_cast<int32_t>(int64_t(lv.get_int64()));
                                else if (lk == "harga_per_pcs")
                                    line.harga_per_pcs = lv.get_int64();
                                else if (lk == "total_harga")
                                    line.total_harga = lv.get_int64();
                            }
                        }
                    }
                }
            }
        }
    }
    return !error;
}

// Touches every byte and does nothing else with it. Escaped quotes count too, as the number itself
// has no meaning here.
size_t CountQuotes(std::string_view text) {
    return static_cast<size_t>(std::count(text.begin(), text.end(), '"'));
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Runs all five measurements on one text and reports them as counters. Reference is a callable
// that takes the parser, the padded text and an empty Envelope to fill, and returns whether it
// succeeded. Envelope needs operator== and a data member with size(), for the check and the record
// count.
template <class Envelope, class Reference>
void Measure(benchmark::State& state, const std::string& text, Reference reference) {
    // The in-place read and the reference get a buffer with the parser's padding behind the text.
    simdjson::padded_string padded(text);
    // Kept across iterations so that its internal buffers are allocated once and later passes
    // measure reading, not allocation.
    od::parser parser;
    double read = 0, inPlace = 0, ref = 0, scan = 0, write = 0;
    size_t records = 0;
    bool referenceFirst = false;
    for (auto _ : state) {
        // The side that runs first finds the text colder in the caches, so the order alternates.
        Envelope theirs;
        bool referenceOk = false;
        double referenceSeconds = 0;
        // The reference carries its own clock because it runs at one of two places. Both lie
        // outside the intervals t0 to t2 and t3 to t5, so its time never enters the other sums.
        auto runReference = [&] {
            auto start = Clock::now();
            referenceOk = reference(parser, padded, theirs);
            referenceSeconds = Seconds(Clock::now() - start);
        };
        if (referenceFirst) runReference();
        auto t0 = Clock::now();
        auto ours = net::json::Read<Envelope>(text);
        auto t1 = Clock::now();
        // The second argument is the size of the whole allocation: padded_string reserves
        // SIMDJSON_PADDING bytes behind its text. Passing it for a buffer without that room would
        // let the parser read past the end.
        auto ours2 = net::json::Read<Envelope>(std::string_view(padded.data(), padded.size()),
                                               padded.size() + simdjson::SIMDJSON_PADDING);
        auto t2 = Clock::now();
        if (!referenceFirst) runReference();
        referenceFirst = !referenceFirst;
        auto t3 = Clock::now();
        // The count is otherwise unused, and without DoNotOptimize the compiler could remove the
        // scan.
        benchmark::DoNotOptimize(CountQuotes(text));
        auto t4 = Clock::now();
        std::string written = ours.ok() ? net::json::Write(ours.value()) : std::string();
        auto t5 = Clock::now();
        // The figures count only if both sides did the same work: the copying read must equal the
        // reference field by field, and the written text may be at most 1,000 bytes shorter than
        // the input. For outlets it is normally longer, as the key is written as "long_" with a
        // quoted value again. The in-place result is checked for success only.
        if (!ours.ok() || !ours2.ok() || !referenceOk || !(ours.value() == theirs) ||
            written.size() + 1000 < text.size()) {
            // The first message covers all failures other than that of the copying read, which
            // reports its own error. SkipWithError does not leave the loop, so the return is
            // needed.
            state.SkipWithError(ours.ok() ? "the readers disagree" : ours.error().c_str());
            return;
        }
        records = ours.value().data.size();
        read += Seconds(t1 - t0);
        inPlace += Seconds(t2 - t1);
        ref += referenceSeconds;
        scan += Seconds(t4 - t3);
        write += Seconds(t5 - t4);
        // Only the copying read is the benchmark's official time, and MinTime counts that alone; a
        // run therefore lasts well beyond the two seconds asked for.
        state.SetIterationTime(Seconds(t1 - t0));
    }
    double n = static_cast<double>(state.iterations());
    // Megabytes over all iterations, to match the summed seconds: a 27 MB text read 10 times is
    // 270, and with 0.27 s in total the rate is 1,000 MB/s. The writer's rate is also based on the
    // input size.
    double mb = static_cast<double>(text.size()) / 1e6 * n;
    state.SetBytesProcessed(static_cast<int64_t>(text.size()) * state.iterations());
    state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
    state.counters["records"] = static_cast<double>(records);
    state.counters["read_MBps"] = mb / read;
    state.counters["read_in_place_MBps"] = mb / inPlace;
    state.counters["reference_MBps"] = mb / ref;
    state.counters["scan_MBps"] = mb / scan;
    state.counters["write_MBps"] = mb / write;
    // These ratios divide the other side's time by ours, so higher is better: 0.18 s for the
    // reference against 0.20 s for the reader gives 0.9. The sums cover the same iterations and
    // need no division by n.
    state.counters["read_vs_reference"] = ref / read;  // goal >= 0.9
    state.counters["in_place_vs_reference"] = ref / inPlace;
    state.counters["read_vs_scan"] = scan / read;
    state.counters["write_vs_read"] = read / write;  // goal >= 1
}

void BM_Outlets(benchmark::State& state) {
    // Static, because the library may call this function several times while it settles the
    // iteration count; the large text is then built once, outside the measured time.
    static const std::string text = OutletAnswer(50000);
    Measure<Outlets>(state, text, ReferenceOutlets);
}

void BM_Orders(benchmark::State& state) {
    static const std::string text = OrderAnswer(5000);
    Measure<Orders>(state, text, ReferenceOrders);
}

// UseManualTime makes the library take the time from SetIterationTime in Measure; otherwise the
// reference, the scan, the writer and the comparison would all be counted.
BENCHMARK(BM_Outlets)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Orders)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
