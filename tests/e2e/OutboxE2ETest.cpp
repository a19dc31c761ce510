// An order composed while the back-end is out of reach, through the real binaries: the app keeps it, shows it
// waiting, survives being killed, starts again without the back-end, and sends the order once the back-end is
// back, exactly once.

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "fixtures/AppProcessFixture.h"
#include "fixtures/BackEndRows.h"
#include "fixtures/ServerProcess.h"

namespace {

using namespace e2e_test;

constexpr const char* kOrderForm = "CanvasSubMenu/Popup/Panel/Content/PopupSubMenuContentOrderCreate";
constexpr const char* kProductPicker = "CanvasSubMenu/Popup/Panel/Content/PopupSubMenuContentListProducts";
constexpr const char* kOutlet = "Toko Sumber Rejeki";
constexpr const char* kProduct = "Beras Premium 5 kg";

class OutboxE2ETest : public AppProcessFixture {
protected:
    void SetUp() override {
        AppProcessFixture::SetUp();
        ASSERT_EQ(server.Start(), "");
    }

    // On the orders screen: the order form with the outlet chosen, and the product picker open.
    void OpenProductsForTheOutlet() {
        Tap("name", "CreateOrderBtn");
        WaitFor({{"active", "PopupSubMenuContentOrderCreate"}});
        Settle();
        Tap("path", std::string(kOrderForm) + "/Viewport/Content/Outlet/ChooseBtn");
        WaitFor({{"text", "Daftar Outlet"}});
        Settle();
        Tap("text", std::string(kOutlet) + " (0213456701)");
        Settle();
        Tap("path", std::string(kOrderForm) + "/Viewport/Content/AddItems/AddBtn");
        WaitFor({{"text", kProduct}});
        Settle();
    }
    static std::string PortOf(const std::string& address) {
        size_t colon = address.rfind(':');
        return address.substr(colon + 1, address.find('/', colon) - colon - 1);
    }
    // The orders the back-end holds for the outlet.
    size_t OrdersAtTheOutlet() {
        return BackEndRows(server.dataDirectory() + "/server.db")
            .Select(
                "SELECT o.id FROM sales_order o JOIN outlet t ON t.id = o.outlet_id WHERE t.nama_outlet = ?",
                kOutlet)
            .size();
    }

    testing_support::ServerProcess server;
};

TEST_F(OutboxE2ETest, AnOrderComposedWithoutTheBackEndArrivesOnceAfterARestart) {
    const size_t before = OrdersAtTheOutlet();
    StartAutomation({"--config", server.clientConfigFile(), "--clock", "real"});
    SignIn("sales1");
    Tap("name", "MenuOrdersBtn");
    WaitFor({{"scene", "MenuOrders"}});
    Settle();
    // Once online, the form's lists are kept for the road; the sheet's close button closes the picker, then
    // the back key the form, which asks first since it holds the outlet.
    OpenProductsForTheOutlet();
    Tap("name", "CloseBtn");
    Settle();
    Command({{"cmd", "back"}});
    WaitFor({{"text", "Buang isian formulir ini?"}});
    Settle();
    Tap("label", "Buang");
    WaitFor({{"scene", "MenuOrders"}});
    Settle();

    // The back-end comes back where the app's settings say it is.
    std::vector<std::string> samePorts{"--api-port",      PortOf(server.baseUrl()),
                                       "--live-port",     PortOf(server.liveHost()),
                                       "--regional-port", PortOf(server.regionalBase())};
    ASSERT_EQ(server.Terminate(), 0);
    OpenProductsForTheOutlet();
    Tap("text", kProduct);
    Tap("path", std::string(kProductPicker) + "/Selection/SubmitBtn");
    WaitFor({{"active", "PopupSubMenuContentOrderCreate"}});
    Settle();
    Tap("path", std::string(kOrderForm) + "/Payment/PayBtn");
    WaitFor({{"popup", true}}, 30);
    Settle();
    Json popup = Command({{"cmd", "popup"}});
    EXPECT_EQ(popup["message"], "Pesanan disimpan dan akan dikirim saat koneksi kembali");
    Tap("label", "Selesai");
    WaitFor({{"text", "Menunggu dikirim"}});

    // Killed as the phone's system kills it, then started again while the back-end is still away.
    child->Kill();
    StartAutomation({"--config", server.clientConfigFile(), "--clock", "real"});
    WaitFor({{"scene", "MenuHome"}}, 30);
    WaitFor({{"text", "1 data menunggu dikirim"}});

    testing_support::ServerProcess again(server.dataDirectory());
    again.AddArguments(samePorts);
    ASSERT_EQ(again.Start(), "");
    // The app finds the back-end again by itself (its wait grows from 5 s) and sends what waits; its frames
    // run on the real clock meanwhile.
    for (int waited = 0; waited < 120 && OrdersAtTheOutlet() == before; ++waited)
        std::this_thread::sleep_for(500ms);
    ASSERT_EQ(OrdersAtTheOutlet(), before + 1);
    Settle();
    EXPECT_FALSE(Holds({{"active", "OutboxBtn"}}, 0.5)) << "the home screen still counts a waiting entry";
    std::this_thread::sleep_for(2s);
    EXPECT_EQ(OrdersAtTheOutlet(), before + 1) << "sent once";
    auto lines = BackEndRows(server.dataDirectory() + "/server.db")
                     .Select(
                         "SELECT l.nama_product, l.qty FROM order_line l JOIN sales_order o ON o.id = "
                         "l.order_id ORDER BY o.id DESC LIMIT 1");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0][0] + " x" + lines[0][1], std::string(kProduct) + " x1");
}

}  // namespace
