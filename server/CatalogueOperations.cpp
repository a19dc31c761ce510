/*
 * Builds the read-only lists by turning SQL rows into JSON inside an envelope. Each call checks
 * the form fields it needs first and only then takes a read session, so a bad form does not occupy
 * a connection; its statements then share that session. Columns are read by position, which ties
 * the SELECT texts to the code that reads them. Ids go out as text, while prices and stock stay
 * numbers.
 */
#include "CatalogueOperations.h"

#include "OutletRecord.h"
#include "Users.h"

namespace backend {

namespace {

// DepotRecord reads these by position, and callers take the depot's id from place 1. A column
// added at the end also moves the category_id that DepotAndProducts appends, now at place 9. The
// query must name the depot table `d`.
constexpr const char* kDepotColumns =
    "d.created_at, d.id, d.kode, d.nama, d.provinsi, d.kota, d.kecamatan, d.kelurahan, d.nama_jalan";

Json DepotRecord(const Statement& row) {
    Json depot;
    depot["created_at"] = row.Text(0);
    depot["id"] = std::to_string(row.Integer(1));
    depot["kode"] = row.Text(2);
    depot["nama"] = row.Text(3);
    depot["provinsi"] = row.Text(4);
    depot["kota"] = row.Text(5);
    depot["kecamatan"] = row.Text(6);
    depot["kelurahan"] = row.Text(7);
    depot["nama_jalan"] = row.Text(8);
    return depot;
}

// The depot's products with their price and stock, in code order. `category` is the market category of the
// outlet that asks, carried in every row; "" when no outlet asks.
Json ProductRows(const Database::Session& session, int64_t depotId, const std::string& category) {
    // The inner join leaves out a stocked code that has no row in product, so each row sent has a
    // name.
    auto products = session.Prepare(
        "SELECT d.kode_product, p.nama_product, d.harga, d.stock FROM depot_product d JOIN product p "
        "ON p.kode_product = d.kode_product WHERE d.depot_id = ? ORDER BY d.kode_product");
    products.Bind(depotId);
    Json rows = Json::array();
    while (products.Step()) {
        Json product;
        product["kode_product"] = products.Text(0);
        product["nama_product"] = products.Text(1);
        product["id_kode_outlet"] = category;
        product["harga"] = products.Integer(2);
        product["stock"] = products.Integer(3);
        rows.push_back(std::move(product));
    }
    return rows;
}

}  // namespace

Json CatalogueOperations::Outlets(const FormBody& form) const {
    std::optional<std::string> user;
    // Only an absent id_user means all outlets. A field that is present but refused by Require is
    // an error and does not fall back to the full list.
    if (form.Has("id_user")) {
        auto required = form.Require("id_user", 64);
        if (!required) return Envelope::Failed(required.error());
        user = required.value();
    }
    auto session = database_.Read();
    if (user && !Users::Exists(session, *user)) return Envelope::Failed("Unknown user '" + *user + "'");
    auto rows = session.Prepare(std::string("SELECT ") + OutletRecord::kColumns +
                                " FROM outlet o JOIN market_category c ON c.id = o.category_id " +
                                // Two fixed texts rather than "? IS NULL OR", which no index can serve.
                                (user ? "WHERE o.id_user = ? ORDER BY o.id" : "ORDER BY o.id"));
    // Only the filtered text has a placeholder, so the bind follows the same condition as the
    // WHERE clause.
    if (user) rows.Bind(*user);
    // Starting from an array makes a list without rows print as [] and not as null. A known user
    // without outlets thus gets a success with an empty list, while an unknown user has already
    // been refused.
    Json list = Json::array();
    int number = 0;
    while (rows.Step()) list.push_back(OutletRecord::From(rows, ++number));
    return Envelope::Success("Data found", std::move(list));
}

Json CatalogueOperations::Depots(const FormBody&) const {
    auto session = database_.Read();
    auto rows = session.Prepare(std::string("SELECT ") + kDepotColumns + " FROM depot d ORDER BY d.id");
    Json list = Json::array();
    while (rows.Step()) list.push_back(DepotRecord(rows));
    return Envelope::Success("Data found", std::move(list));
}

Json CatalogueOperations::DepotAndProducts(const FormBody& form) const {
    auto user = form.Require("user_id", 64);
    if (!user) return Envelope::Failed(user.error());
    auto idOutlet = form.Require("id_outlet", 64);
    if (!idOutlet) return Envelope::Failed(idOutlet.error());

    auto session = database_.Read();
    if (!Users::Exists(session, user.value())) return Envelope::Failed("Unknown user '" + user.value() + "'");
    // The depot is reached through the outlet's depot_id. An outlet whose depot row is missing
    // yields no row either, and so gets the same "not registered" answer as an unknown outlet.
    auto depot = session.Prepare(std::string("SELECT ") + kDepotColumns +
                                 ", o.category_id FROM outlet o JOIN depot d ON d.id = o.depot_id "
                                 "WHERE o.id_outlet = ?");
    depot.Bind(idOutlet.value());
    if (!depot.Step()) return Envelope::Failed("Outlet '" + idOutlet.value() + "' is not registered");
    Json data;
    data["list_depo"] = DepotRecord(depot);
    // Both values are taken from the depot row before ProductRows starts its own statement on the
    // same session. A category_id of 4 becomes "4" in each product row.
    data["product"] = ProductRows(session, depot.Integer(1), std::to_string(depot.Integer(9)));
    return Envelope::Success("Data found", std::move(data));
}

// The depot is looked up by its code, but its products are keyed by id, so the id from place 1 of
// the row found is what ProductRows receives.
Json CatalogueOperations::DepotProducts(const FormBody& form) const {
    auto kode = form.Require("kode_depo", 64);
    if (!kode) return Envelope::Failed(kode.error());

    auto session = database_.Read();
    auto depot = session.Prepare(std::string("SELECT ") + kDepotColumns + " FROM depot d WHERE d.kode = ?");
    depot.Bind(kode.value());
    if (!depot.Step()) return Envelope::Failed("Depot '" + kode.value() + "' is not registered");
    Json data;
    data["list_depo"] = DepotRecord(depot);
    data["product"] = ProductRows(session, depot.Integer(1), "");
    return Envelope::Success("Data found", std::move(data));
}

Json CatalogueOperations::MarketCategories(const FormBody&) const {
    auto session = database_.Read();
    auto rows = session.Prepare("SELECT id, created_at, kode_outlet FROM market_category ORDER BY id");
    Json list = Json::array();
    // Counts the rows of this answer from 1, independent of the ids: categories with ids 3 and 7
    // are numbered 1 and 2.
    int number = 0;
    while (rows.Step()) {
        Json category;
        category["number"] = ++number;
        category["id"] = std::to_string(rows.Integer(0));
        category["created_at"] = rows.Text(1);
        category["kode_outlet"] = rows.Text(2);
        list.push_back(std::move(category));
    }
    return Envelope::Success("Data found", std::move(list));
}

}  // namespace backend
