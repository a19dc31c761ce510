/*
 * Answers two requests on sales orders: listing those of one sales user and creating a new one.
 * Both check the form fields first and then that the user exists. List reads through a pooled
 * reader and builds its JSON once that is released. Create holds the database lock and one
 * transaction from the user check to the commit, checks every line before its first write, and
 * returns without committing when a check fails.
 */
#include "OrderOperations.h"

#include <map>
#include <vector>

#include "ClientRequest.h"
#include "Clock.h"
#include "OrderLines.h"
#include "Users.h"

namespace backend {

// Pads to four digits: 42 has two, so two zeros give "ORD-0042", while 12345 stays "ORD-12345".
// The size test keeps the unsigned subtraction from wrapping for longer numbers.
std::string OrderOperations::OrderNumber(int64_t id) {
    std::string number = std::to_string(id);
    return "ORD-" + std::string(number.size() < 4 ? 4 - number.size() : 0, '0') + number;
}

Json OrderOperations::List(const FormBody& form) const {
    auto sales = form.Require("sales", 64);
    if (!sales) return Envelope::Failed(sales.error());
    // The rows are copied out under the reader and turned into JSON after it is back in the pool.
    struct Line {
        std::string code, name;
        int64_t quantity, price, total;
    };
    // One order with its nine text columns, in the sequence of kOrderKeys below; the SELECT, this
    // array and the keys must change together.
    struct Order {
        int64_t id;
        std::string text[9];
        std::vector<Line> lines;
    };
    std::vector<Order> orders;
    {
        auto session = database_.Read();
        if (!Users::Exists(session, sales.value()))
            return Envelope::Failed("Unknown sales user '" + sales.value() + "'");
        // One query for the orders and their lines: one row per line, an order's lines next to each other.
        auto found = session.Prepare(
            "SELECT o.id, o.created_at, o.id_order, o.sales, t.id_outlet, t.nama_outlet, t.provinsi, t.kota, "
            "t.kecamatan, t.kelurahan, coalesce(l.line_no, 0), l.kode_product, l.nama_product, l.qty, "
            "l.harga_per_pcs, l.total_harga FROM sales_order o JOIN outlet t ON t.id = o.outlet_id "
            "LEFT JOIN order_line l ON l.order_id = o.id "
            "WHERE o.sales = ? ORDER BY o.created_at DESC, o.id DESC, l.line_no");
        found.Bind(sales.value());
        while (found.Step()) {
            // Comparing with the last order is enough because an order's rows are adjacent. Rows
            // with ids 7, 7, 5 make two orders, the first with two lines.
            if (orders.empty() || orders.back().id != found.Integer(0)) {
                Order& order = orders.emplace_back(Order{found.Integer(0), {}, {}});
                // Column 0 is the id, so text[0] takes column 1 (created_at) and text[8] column 9
                // (kelurahan).
                for (int i = 0; i < 9; ++i) order.text[i] = found.Text(i + 1);
            }
            // Stored line numbers start at 1, so 0 marks the row of an order without lines, whose
            // product columns are null.
            if (found.Integer(10) > 0)
                orders.back().lines.push_back({found.Text(11), found.Text(12), found.Integer(13),
                                               found.Integer(14), found.Integer(15)});
        }
    }
    static constexpr const char* kOrderKeys[9] = {"created_at", "id_order",    "sales",
                                                  "id_outlet",  "nama_outlet", "provinsi",
                                                  "kota",       "kecamatan",   "kelurahan"};
    Json list = Json::array();
    for (Order& order : orders) {
        Json record;
        for (int k = 0; k < 9; ++k) record[kOrderKeys[k]] = std::move(order.text[k]);
        // Starts as an array so that an order without lines answers with [] and not null.
        Json lines = Json::array();
        for (Line& line : order.lines) {
            Json item;
            item["kode_product"] = std::move(line.code);
            item["nama_product"] = std::move(line.name);
            item["qty"] = line.quantity;
            item["harga_per_pcs"] = line.price;
            item["total_harga"] = line.total;
            lines.push_back(std::move(item));
        }
        record["product"] = std::move(lines);
        list.push_back(std::move(record));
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
    // Parsed before the lock is taken, so a malformed order does not hold up other writers.
    auto lines = ParseOrderLines(productText.value());
    if (!lines) return Envelope::Failed(lines.error());
    auto request = ClientRequest::From(form, "order/send_pesanan", sales.value());
    if (!request) return Envelope::Failed(request.error());

    // Held until the method returns. The stock read below therefore still holds when it is
    // lowered, as long as other writers take the same lock.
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
        // Made text because OrderLine keeps its category as text.
        category = std::to_string(outlet.Integer(2));
    }
    // What the stock query finds for a line; priced[i] belongs to lines.value()[i], and the write
    // loop relies on that pairing.
    struct Priced {
        std::string name;
        int64_t price;
    };
    std::vector<Priced> priced;
    // Checks the whole order before anything is written. A line that names no category is accepted
    // for any outlet.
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
        // Comparing one line at a time is sound because ParseOrderLines refuses a repeated
        // product. With 5 left, a quantity of 5 passes and 6 is refused.
        if (line.quantity > left)
            return Envelope::Failed("Not enough stock of '" + stock.Text(0) + "': " + std::to_string(left) +
                                    " left");
        priced.push_back({stock.Text(0), stock.Integer(1)});
    }

    // Taken before the insert because id_order is derived from it and goes into the same row.
    int64_t orderId = session.NextId("sales_order");
    std::string idOrder = OrderNumber(orderId);
    session
        .Prepare(
            "INSERT INTO sales_order (id, id_order, sales, outlet_id, created_at) VALUES (?, ?, ?, ?, ?)")
        .Bind(orderId, idOrder, sales.value(), outletId, Clock::Now())
        .Run();
    // Lowers the stock and stores the line, both from the same checked quantity. Name and price
    // are copied into order_line, and List reads them from there, so a later change to the product
    // leaves old orders as they were. Three pieces at 2500 store a total of 7500.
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
    // Runs before Commit and on the same session, so that the remembered answer and the order are
    // kept or lost together. After the commit, a crash in between would let a repeat sell again.
    request.value().Remember(session, answer);
    transaction.Commit();
    return answer;
}

}  // namespace backend
