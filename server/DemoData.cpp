/*
 * Fills a new database with demo rows and, on request, adds older orders for one salesperson. At
 * start-up the schema steps and the seed share one write transaction, and the seed runs only when
 * Migrations reports that it is due. Topping up first reads the salesperson's outlets and their
 * depots' prices into memory, then writes the missing orders in a transaction of its own. Outlet,
 * products and quantities follow from an order's position in the run, not from chance. Both paths
 * take ids from NextId, so they need the writer session.
 */
#include "DemoData.h"

#include <algorithm>
#include <ctime>
#include <iterator>
#include <vector>

#include "Migrations.h"
#include "OrderOperations.h"
#include "PasswordHash.h"

#ifndef FIELDSALES_VERSION
// Used only when the build defines no version; the value ends up in the app_version rows that Seed
// writes.
#define FIELDSALES_VERSION "0.0.0"
#endif

namespace backend {

namespace {

// "2026-11-30 18:00:00" less `hours`: made-up orders are older than the seeded ones.
std::string HoursBeforeTheFirstOrder(int hours) {
    // tm_year counts from 1900 and tm_mon from 0, so 10 is November. timegm reads the fields as
    // UTC, which keeps the result the same in whatever time zone the server runs. With 19 hours
    // the text is "2026-11-29 23:00:00".
    std::tm time{};
    time.tm_year = 2026 - 1900;
    time.tm_mon = 10;
    time.tm_mday = 30;
    time.tm_hour = 18;
    std::time_t at = ::timegm(&time) - static_cast<std::time_t>(hours) * 3600;
    ::gmtime_r(&at, &time);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &time);
    return text;
}

struct User {
    const char *username, *nama, *alamat, *noTelp, *firstJoin, *roleId, *roleName, *depot;
};

// Role identifiers follow the client's account-type numbers where there is one.
constexpr User kUsers[] = {
    {"sales1", "Budi Santoso", "Jl. Kebon Sirih No. 12, Jakarta Pusat", "081234567801", "2023-01-09", "2",
     "Sales", "DP-JKT"},
    {"sales2", "Sari Wulandari", "Jl. Asia Afrika No. 5, Bandung", "081234567802", "2023-03-14", "2", "Sales",
     "DP-BDG"},
    {"sup1", "Agus Pratama", "Jl. Cikini Raya No. 40, Jakarta Pusat", "081234567803", "2021-07-01", "3",
     "Supervisor", "DP-JKT"},
    {"emp1", "Dewi Lestari", "Jl. Salemba Raya No. 8, Jakarta Pusat", "081234567804", "2022-02-21", "1",
     "Karyawan", ""},
    {"drv1", "Rudi Hartono", "Jl. Pasir Kaliki No. 77, Bandung", "081234567805", "2024-05-06", "4", "Driver",
     ""},
};

// Rows that others refer to come first: categories and depots before outlets, outlets before
// orders, orders before their lines. Line prices repeat the price at the outlet's depot, and
// total_harga is qty times harga_per_pcs: order 3 goes to outlet 4 of depot 2, so 3 x 73500 =
// 220500. Keep these in step when changing a price.
constexpr const char* kData = R"sql(
INSERT INTO market_category (id, kode_outlet, created_at) VALUES
  (1, 'Toko Kelontong', '2023-01-02 08:00:00'), (2, 'Minimarket', '2023-01-02 08:00:00'),
  (3, 'Warung Makan', '2023-01-02 08:00:00'), (4, 'Grosir', '2023-01-02 08:00:00');
INSERT INTO depot (id, kode, nama, provinsi, kota, kecamatan, kelurahan, nama_jalan, created_at) VALUES
  (1, 'DP-JKT', 'Depo Jakarta Pusat', 'DKI JAKARTA', 'KOTA ADM. JAKARTA PUSAT', 'GAMBIR', 'GAMBIR',
   'Jl. Medan Merdeka Barat No. 3', '2022-11-01 08:00:00'),
  (2, 'DP-BDG', 'Depo Bandung', 'JAWA BARAT', 'KOTA BANDUNG', 'SUMUR BANDUNG', 'BRAGA', 'Jl. Braga No. 20',
   '2022-11-15 08:00:00');
INSERT INTO product (kode_product, nama_product) VALUES
  ('PRD-001', 'Beras Premium 5 kg'), ('PRD-002', 'Minyak Goreng 1 L'), ('PRD-003', 'Gula Pasir 1 kg'),
  ('PRD-004', 'Teh Celup isi 25'), ('PRD-005', 'Kopi Bubuk 200 g'), ('PRD-006', 'Mi Instan Goreng 1 dus');
INSERT INTO depot_product (depot_id, kode_product, harga, stock) VALUES
  (1, 'PRD-001', 72000, 120), (1, 'PRD-002', 18000, 80), (1, 'PRD-003', 16500, 60), (1, 'PRD-004', 7500, 40),
  (1, 'PRD-005', 24000, 25), (1, 'PRD-006', 115000, 0),
  (2, 'PRD-001', 73500, 50), (2, 'PRD-002', 18500, 30), (2, 'PRD-003', 17000, 20), (2, 'PRD-004', 7500, 10);
INSERT INTO outlet (id, id_outlet, category_id, depot_id, nama_outlet, no_telp, provinsi, kota, kecamatan,
                    kelurahan, nama_jalan, created_at, id_user, lat, long) VALUES
  (1, 'OTL-0001', 1, 1, 'Toko Sumber Rejeki', '0213456701', 'DKI JAKARTA', 'KOTA ADM. JAKARTA PUSAT', 'GAMBIR',
   'CIDENG', 'Jl. Cideng Barat No. 15', '2024-02-01 10:00:00', 'sales1', '-6.1702', '106.8096'),
  (2, 'OTL-0002', 2, 1, 'Minimarket Harapan', '0213456702', 'DKI JAKARTA', 'KOTA ADM. JAKARTA PUSAT',
   'TANAH ABANG', 'PETAMBURAN', 'Jl. KS Tubun No. 88', '2024-02-03 11:30:00', 'sales1', '-6.1985', '106.8047'),
  (3, 'OTL-0003', 3, 1, 'Warung Bu Tini', '0213456703', 'DKI JAKARTA', 'KOTA ADM. JAKARTA PUSAT', 'MENTENG',
   'GONDANGDIA', 'Jl. Srikaya No. 2', '2024-03-10 09:45:00', 'sales1', '-6.1889', '106.8315'),
  (4, 'OTL-0004', 4, 2, 'Grosir Braga Jaya', '0224567804', 'JAWA BARAT', 'KOTA BANDUNG', 'SUMUR BANDUNG',
   'BRAGA', 'Jl. Braga No. 61', '2024-04-12 13:20:00', 'sales2', '-6.9175', '107.6091'),
  (5, 'OTL-0005', 1, 2, 'Toko Makmur', '0224567805', 'JAWA BARAT', 'KOTA BANDUNG', 'COBLONG', 'DAGO',
   'Jl. Ir. H. Juanda No. 120', '2024-05-20 15:05:00', 'sales2', '-6.8865', '107.6135');
INSERT INTO sales_order (id, id_order, sales, outlet_id, created_at) VALUES
  (1, 'ORD-0001', 'sales1', 1, '2026-12-01 09:15:00'), (2, 'ORD-0002', 'sales1', 2, '2026-12-03 14:30:00'),
  (3, 'ORD-0003', 'sales2', 4, '2026-12-02 10:00:00');
INSERT INTO order_line (order_id, line_no, kode_product, nama_product, qty, harga_per_pcs, total_harga) VALUES
  (1, 1, 'PRD-001', 'Beras Premium 5 kg', 2, 72000, 144000), (1, 2, 'PRD-002', 'Minyak Goreng 1 L', 5, 18000, 90000),
  (2, 1, 'PRD-004', 'Teh Celup isi 25', 10, 7500, 75000),
  (3, 1, 'PRD-001', 'Beras Premium 5 kg', 3, 73500, 220500), (3, 2, 'PRD-003', 'Gula Pasir 1 kg', 4, 17000, 68000);
)sql";

}  // namespace

void DemoData::EnsureSeeded(const Database::Session& session) {
    // One transaction, so that two servers starting on one database cannot both take a step or seed.
    Transaction transaction(session);
    // An exception in either call leaves the transaction uncommitted, so the schema steps roll
    // back together with a half-written seed and the next start begins again from the same state.
    if (Migrations::Apply(session)) Seed(session);
    transaction.Commit();
}

// Relies on the caller's open transaction, because NextId may only be used inside one.
void DemoData::Seed(const Database::Session& session) {
    session.Execute(kData);
    for (const User& user : kUsers) {
        // The id is asked for anew for each user, after the previous row was inserted. The
        // password is stored only as the hash that PasswordHash makes.
        session
            .Prepare(
                "INSERT INTO app_user (id, username, password_hash, nama, alamat, no_telp, first_join, "
                "role_id, role_name, kode_list_depo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
            .Bind(session.NextId("app_user"), user.username, PasswordHash::Make(kPassword), user.nama,
                  user.alamat, user.noTelp, user.firstJoin, user.roleId, user.roleName, user.depot)
            .Run();
    }
    for (const char* platform : {"android", "ios", "windows", ""}) {
        session.Prepare("INSERT INTO app_version (platform, version) VALUES (?, ?)")
            .Bind(platform, FIELDSALES_VERSION)
            .Run();
    }
}

int DemoData::TopUpOrders(const Database::Session& session, const std::string& sales, int count) {
    auto existing = session.Prepare("SELECT count(*) FROM sales_order WHERE sales = ?");
    existing.Bind(sales);
    // Only the shortfall is made up, so a repeated call with the same count adds nothing: with 2
    // orders stored and a count of 50, 48 are missing; with 50 stored, none.
    int missing = count - (existing.Step() ? static_cast<int>(existing.Integer(0)) : 0);
    if (missing <= 0) return 0;

    struct Offer {
        std::string code, name;
        int64_t price;
    };
    struct Outlet {
        int64_t id;
        std::vector<Offer> offers;
    };
    // Collected before the write transaction begins, so the loop that writes orders needs no
    // further lookups of outlets or prices.
    std::vector<Outlet> outlets;
    auto found = session.Prepare("SELECT id, depot_id FROM outlet WHERE id_user = ? ORDER BY id");
    found.Bind(sales);
    while (found.Step()) {
        Outlet outlet{found.Integer(0), {}};
        auto offers = session.Prepare(
            "SELECT d.kode_product, p.nama_product, d.harga FROM depot_product d JOIN product p "
            "ON p.kode_product = d.kode_product WHERE d.depot_id = ? ORDER BY d.kode_product");
        offers.Bind(found.Integer(1));
        while (offers.Step()) outlet.offers.push_back({offers.Text(0), offers.Text(1), offers.Integer(2)});
        // An outlet whose depot offers no products is left out. The remainders taken by
        // offers.size() below depend on this, since they would otherwise divide by zero.
        if (!outlet.offers.empty()) outlets.push_back(std::move(outlet));
    }
    // Also keeps the remainder by outlets.size() below from dividing by zero.
    if (outlets.empty()) return 0;

    // The whole run is one transaction: an exception part-way leaves none of the new orders
    // behind.
    Transaction transaction(session);
    for (int i = 0; i < missing; ++i) {
        // Takes the outlets in turn: with three of them, orders 0, 1 and 2 go to one each and
        // order 3 returns to the first.
        const Outlet& outlet = outlets[static_cast<size_t>(i) % outlets.size()];
        int64_t orderId = session.NextId("sales_order");
        session
            .Prepare(
                "INSERT INTO sales_order (id, id_order, sales, outlet_id, created_at) VALUES (?, ?, ?, ?, ?)")
            .Bind(orderId, OrderOperations::OrderNumber(orderId), sales, outlet.id,
                  HoursBeforeTheFirstOrder(i))
            .Run();
        // One to three lines, but never more than the outlet has offers. With six offers
        // successive orders get 1, 2, 3, 1 lines; with a single offer the count stays 1.
        size_t lines = 1 + static_cast<size_t>(i) % std::min<size_t>(3, outlet.offers.size());
        for (size_t line = 0; line < lines; ++line) {
            // Consecutive offers, wrapping at the end. As there are no more lines than offers, no
            // product appears twice in an order. With six offers, order 5 has three lines and
            // takes offers 5, 0 and 1.
            const Offer& offer = outlet.offers[(static_cast<size_t>(i) + line) % outlet.offers.size()];
            // Runs from 1 to 5: the three lines of order 5 get quantities 1, 2 and 3.
            int64_t quantity = 1 + (i + static_cast<int>(line)) % 5;
            session
                .Prepare(
                    "INSERT INTO order_line (order_id, line_no, kode_product, nama_product, qty, "
                    "harga_per_pcs, total_harga) VALUES (?, ?, ?, ?, ?, ?, ?)")
                .Bind(orderId, static_cast<int64_t>(line + 1), offer.code, offer.name, quantity, offer.price,
                      quantity * offer.price)
                .Run();
        }
    }
    // The count is returned only once the orders are committed.
    transaction.Commit();
    return missing;
}

}  // namespace backend
