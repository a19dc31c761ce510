#include "OrderOperations.h"

#include <map>
#include <set>
#include <vector>

#include "ClientRequest.h"
#include "Clock.h"
#include "OrderLines.h"
#include "Users.h"

namespace backend {

Json OrderOperations::List(const FormBody& form) const {
    auto sales = form.Require("sales", 64);
    if (!sales) return Envelope::Failed(sales.error());
    auto session = database_.Lock();
    if (!Users::Exists(session, sales.value()))
        return Envelope::Failed("Unknown sales user '" + sales.value() + "'");

    auto orders = session.Prepare(
        "SELECT o.id, o.created_at, o.id_order, o.sales, t.id_outlet, t.nama_outlet, t.provinsi, t.kota, "
        "t.kecamatan, t.kelurahan FROM sales_order o JOIN outlet t ON t.id = o.outlet_id "
        "WHERE o.sales = ? ORDER BY o.created_at DESC, o.id DESC");
    orders.Bind(sales.value());
    Json list = Json::array();
    while (orders.Step()) {
        Json order;
        order["created_at"] = orders.Text(1);
        order["id_order"] = orders.Text(2);
        order["sales"] = orders.Text(3);
        order["id_outlet"] = orders.Text(4);
        order["nama_outlet"] = orders.Text(5);
        order["provinsi"] = orders.Text(6);
        order["kota"] = orders.Text(7);
        order["kecamatan"] = orders.Text(8);
        order["kelurahan"] = orders.Text(9);
        order["product"] = Json::array();
        auto lines = session.Prepare(
            "SELECT kode_product, nama_product, qty, harga_per_pcs, total_harga FROM order_line "
            "WHERE order_id = ? ORDER BY line_no");
        lines.Bind(orders.Integer(0));
        while (lines.Step()) {
            Json line;
            line["kode_product"] = lines.Text(0);
            line["nama_product"] = lines.Text(1);
            line["qty"] = lines.Integer(2);
            line["harga_per_pcs"] = lines.Integer(3);
            line["total_harga"] = lines.Integer(4);
            order["product"].push_back(std::move(line));
        }
        list.push_back(std::move(order));
    }
    return Envelope::Success("Data found", std::move(list));
}

Json OrderOperations::Create(const FormBody& form) const {
    auto idOutlet = form.Require("id_outlet", 64);
    if (!idOutlet) return Envelope::Failed(idOutlet.error());
    auto sales = form.Require("sales", 64);
    if (!sales) return Envelope::Failed(sales.error());
    auto productText = form.Require("product", 64 * 1024);
    if (!productText) return Envelope::Failed(productText.error());
    auto lines = ParseOrderLines(productText.value());
    if (!lines) return Envelope::Failed(lines.error());
    auto request = ClientRequest::From(form, "order/send_pesanan", sales.value());
    if (!request) return Envelope::Failed(request.error());

    auto session = database_.Lock();
    if (!Users::Exists(session, sales.value()))
        return Envelope::Failed("Unknown sales user '" + sales.value() + "'");
    Transaction transaction(session);
    // Before the stock check: the first attempt already took the stock that a repeat would find short.
    if (auto earlier = request.value().Earlier(session)) return std::move(*earlier);
    int64_t outletId = 0, depotId = 0;
    std::string category;
    {
        auto outlet = session.Prepare("SELECT id, depot_id, category_id FROM outlet WHERE id_outlet = ?");
        outlet.Bind(idOutlet.value());
        if (!outlet.Step()) return Envelope::Failed("Outlet '" + idOutlet.value() + "' is not registered");
        outletId = outlet.Integer(0);
        depotId = outlet.Integer(1);
        category = std::to_string(outlet.Integer(2));
    }
    struct Priced {
        std::string name;
        int64_t price;
    };
    std::vector<Priced> priced;
    for (const OrderLine& line : lines.value()) {
        if (!line.category.empty() && line.category != category)
            return Envelope::Failed("Product '" + line.code + "' is ordered for another market category");
        auto stock = session.Prepare(
            "SELECT p.nama_product, d.harga, d.stock FROM depot_product d JOIN product p "
            "ON p.kode_product = d.kode_product WHERE d.depot_id = ? AND d.kode_product = ?");
        stock.Bind(depotId, line.code);
        if (!stock.Step())
            return Envelope::Failed("Product '" + line.code + "' is not offered to this outlet");
        int64_t left = stock.Integer(2);
        if (line.quantity > left)
            return Envelope::Failed("Not enough stock of '" + stock.Text(0) + "': " + std::to_string(left) +
                                    " left");
        priced.push_back({stock.Text(0), stock.Integer(1)});
    }

    session.Prepare("INSERT INTO sales_order (sales, outlet_id, created_at) VALUES (?, ?, ?)")
        .Bind(sales.value(), outletId, Clock::Now())
        .Run();
    int64_t orderId = session.LastInsertId();
    std::string idOrder = "ORD-" + std::string(orderId < 1000 ? 4 - std::to_string(orderId).size() : 0, '0') +
                          std::to_string(orderId);
    session.Prepare("UPDATE sales_order SET id_order = ? WHERE id = ?").Bind(idOrder, orderId).Run();
    for (size_t i = 0; i < priced.size(); ++i) {
        const OrderLine& line = lines.value()[i];
        session.Prepare("UPDATE depot_product SET stock = stock - ? WHERE depot_id = ? AND kode_product = ?")
            .Bind(line.quantity, depotId, line.code)
            .Run();
        session
            .Prepare(
                "INSERT INTO order_line (order_id, line_no, kode_product, nama_product, qty, harga_per_pcs, "
                "total_harga) VALUES (?, ?, ?, ?, ?, ?, ?)")
            .Bind(orderId, static_cast<int64_t>(i + 1), line.code, priced[i].name, line.quantity,
                  priced[i].price, line.quantity * priced[i].price)
            .Run();
    }
    Json answer = Envelope::Success("Pesanan " + idOrder + " berhasil dikirim", Json{{"id_order", idOrder}});
    request.value().Remember(session, answer);
    transaction.Commit();
    return answer;
}

}  // namespace backend
