// The server as a process: what it creates on first start, what it keeps across a restart, that secrets stay
// private and unprinted, and that SIGTERM and SIGINT stop it cleanly.

#include <sys/stat.h>
#include <toml++/toml.h>

#include <csignal>
#include <map>
#include <set>

#include "ServerFixture.h"

namespace server_tests {
namespace {

using ServerLifecycleTest = ServerFixture;

// Looks at the server from outside, through the files it writes, their permission bits, its
// output, its exit code and its answers to HTTPS clients. The fixture has already started one
// server; cases that need other options or a restart start more, and a restart first ends the old
// process and then reuses its directory. Mode() supplies the permission bits, or 07777 for a file
// that cannot be examined, which no real result can equal because those are cut to 0777.
unsigned Mode(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return 07777;
    return info.st_mode & 0777;
}

TEST_F(ServerLifecycleTest, FirstStartCreatesPrivateSecretsAndAClientConfig) {
    const std::string dir = server_.dataDirectory();
    for (const std::string file : {"/api_credential", "/regional_key", "/tls/server.key", "/tls/ca.key"})
        EXPECT_EQ(Mode(dir + file), 0600u) << file;
    // Only checks that the file exists; its mode is left open.
    EXPECT_NE(Mode(dir + "/tls/ca.pem"), 07777u);
    if (!ServerProcess::OnPostgres()) {
        // Only the bits for group and others count, so 0600 gives 0. A missing file gives 077 and
        // fails as well.
        EXPECT_EQ(Mode(dir + "/server.db") & 077, 0u);  // it holds the password hashes
    }

    auto config = toml::parse_file(server_.clientConfigFile());
    // A missing key reads as an empty string, so it fails the comparison like a wrong value.
    EXPECT_EQ(config["base_url"].value_or(std::string()), server_.baseUrl());
    EXPECT_EQ(config["api_credential_file"].value_or(std::string()), dir + "/api_credential");
    EXPECT_EQ(config["ca_file"].value_or(std::string()), server_.caFile());
    EXPECT_EQ(config["live_host"].value_or(std::string()), server_.liveHost());
    EXPECT_EQ(config["regional_base"].value_or(std::string()), server_.regionalBase());
    EXPECT_EQ(config["regional_key_file"].value_or(std::string()), server_.regionalKeyFile());

    // A request that uses the credential comes before the output is searched, so a password logged
    // while handling it would be found.
    ASSERT_EQ(client_->Envelope("maintenance")["status"], true);
    // The credential has the form user:password, and everything after the first colon is the
    // password.
    std::string password = server_.Credential().substr(server_.Credential().find(':') + 1);
    // An empty password would be found in any text, and a very short one could turn up by chance,
    // so the searches below need a long one.
    ASSERT_GE(password.size(), 16u);
    EXPECT_EQ(server_.stdoutLine().find(password), std::string::npos);
    EXPECT_EQ(ServerLog().find(password), std::string::npos);
    std::ifstream configText(server_.clientConfigFile());
    std::string text((std::istreambuf_iterator<char>(configText)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find(password), std::string::npos);
    std::string regionalKey = server_.RegionalKey();
    ASSERT_EQ(regionalKey.size(), 30u);
    for (const std::string& place : {server_.stdoutLine(), ServerLog(), text})
        EXPECT_EQ(place.find(regionalKey), std::string::npos);
}

TEST_F(ServerLifecycleTest, RestartKeepsDataCredentialAndCertificates) {
    std::string product = R"([{"kode_product":"PRD-004","id_kode_outlet":"1","qty":4}])";
    ASSERT_EQ(
        client_->Envelope("order/send_pesanan",
                          {{"id_outlet", "OTL-0001"}, {"sales", "sales1"}, {"product", product}})["status"],
        "success");
    // Credential and CA are read before the stop, to compare with what the second start uses.
    std::string credential = server_.Credential();
    std::ifstream caIn(server_.caFile());
    std::string ca((std::istreambuf_iterator<char>(caIn)), std::istreambuf_iterator<char>());
    ASSERT_EQ(server_.Terminate(), std::optional<int>(0)) << ServerLog();

    ServerProcess again(server_.dataDirectory());
    again.AddArguments({"--allow-tokenless"});
    ASSERT_EQ(again.Start(), "");
    EXPECT_EQ(again.Credential(), credential);
    std::ifstream caAgain(again.caFile());
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(caAgain)), std::istreambuf_iterator<char>()), ca);
    // Uses the credential saved earlier with the CA of the restarted server, so the requests below
    // also prove that the old login still works.
    HttpsClient client(again.baseUrl(), again.caFile(), credential);
    // Two demo orders of sales1 and the one sent above.
    EXPECT_EQ(client.Envelope("order/getAllList", {{"sales", "sales1"}})["data"].size(), 3u);
    auto stock = client.Envelope("List_depo/getListDepoAndProductBySales",
                                 {{"user_id", "sales1"}, {"id_outlet", "OTL-0001"}});
    // Entry 3 of the list is PRD-004. Seeding again would put it back to 40 instead of 36.
    EXPECT_EQ(stock["data"]["product"][3]["stock"], 40 - 4);  // not seeded a second time
    EXPECT_EQ(again.Terminate(), std::optional<int>(0));
}

TEST_F(ServerLifecycleTest, TerminateAndInterruptStopItCleanly) {
    ASSERT_EQ(client_->Envelope("maintenance")["status"], true);
    // Runs on a directory of its own while the fixture's server is still up.
    ServerProcess second;
    ASSERT_EQ(second.Start(), "");
    EXPECT_NE(second.port(), server_.port());  // two servers on free ports side by side
    EXPECT_EQ(server_.Terminate(SIGTERM), std::optional<int>(0));
    // Read after the process has ended, so its last lines are in the file.
    EXPECT_NE(ServerLog().find("stopped"), std::string::npos);
    EXPECT_EQ(second.Terminate(SIGINT), std::optional<int>(0));
}

TEST_F(ServerLifecycleTest, SeedOrdersTopsUpSales1OnceWithPricedLinesAndTheStockUntouched) {
    // The fixture's own server runs without the option and serves as the reference for the stock
    // at the end.
    ServerProcess seeded;
    seeded.AddArguments({"--seed-orders", "40", "--allow-tokenless"});
    ASSERT_EQ(seeded.Start(), "");
    HttpsClient client(seeded.baseUrl(), seeded.caFile(), seeded.Credential());
    auto stock = client.Envelope("List_depo/getListDepoAndProductBySales",
                                 {{"user_id", "sales1"}, {"id_outlet", "OTL-0001"}})["data"]["product"];
    std::map<std::string, int64_t> price;
    for (auto& product : stock) price[product["kode_product"]] = product["harga"];
    ASSERT_EQ(price.size(), 6u);

    auto orders = client.Envelope("order/getAllList", {{"sales", "sales1"}})["data"];
    // The option gives a total, not a number to add: the two demo orders count, so 38 are new.
    ASSERT_EQ(orders.size(), 40u);
    EXPECT_EQ(orders[0]["id_order"], "ORD-0002");  // the demo orders stay the newest
    EXPECT_EQ(orders[1]["id_order"], "ORD-0001");
    std::set<std::string> ids, outlets;
    for (auto& order : orders) {
        ids.insert(order["id_order"].get<std::string>());
        outlets.insert(order["id_outlet"].get<std::string>());
        EXPECT_EQ(order["sales"], "sales1");
        ASSERT_GE(order["product"].size(), 1u) << order.dump();
        EXPECT_LE(order["product"].size(), 3u) << order.dump();
        for (auto& line : order["product"]) {
            // Prices come from the product list read above; a code missing there would give 0 and
            // fail.
            EXPECT_EQ(line["harga_per_pcs"], price[line["kode_product"]]) << order.dump();
            EXPECT_EQ(line["total_harga"], line["qty"].get<int64_t>() * line["harga_per_pcs"].get<int64_t>());
        }
    }
    EXPECT_EQ(ids.size(), 40u);
    EXPECT_EQ(outlets, (std::set<std::string>{"OTL-0001", "OTL-0002", "OTL-0003"}));  // its own outlets only
    EXPECT_EQ(client.Envelope("order/getAllList", {{"sales", "sales2"}})["data"].size(), 1u);
    // Compares the complete product entries of both servers, so the added orders must not have
    // taken any pieces.
    EXPECT_EQ(stock,
              client_->Envelope("List_depo/getListDepoAndProductBySales",
                                {{"user_id", "sales1"}, {"id_outlet", "OTL-0001"}})["data"]["product"]);
    ASSERT_EQ(seeded.Terminate(), std::optional<int>(0));

    ServerProcess again(seeded.dataDirectory());
    again.AddArguments({"--seed-orders", "40", "--allow-tokenless"});
    ASSERT_EQ(again.Start(), "");
    HttpsClient restarted(again.baseUrl(), again.caFile(), again.Credential());
    // A second start with the same option finds 40 orders and adds none.
    EXPECT_EQ(restarted.Envelope("order/getAllList", {{"sales", "sales1"}})["data"].size(), 40u);
}

TEST_F(ServerLifecycleTest, NumericOptionsRefuseValuesThatAreNotWholeNumbersInRange) {
    struct Case {
        const char* option;
        const char* range;
        std::vector<const char*> values;
    };
    // Most ranges are tried one step outside a limit, such as 0 and 257 for 1 to 256; the rest are
    // words, fractions, trailing letters and an empty value.
    const Case cases[] = {
        {"--seed-orders", "0 to 100000", {"many", "-1", "100001", "12x", ""}},
        {"--io-threads", "1 to 256", {"0", "257", "two"}},
        {"--idle-timeout", "1 to 3600", {"0", "3601", "1.5"}},
        {"--handshake-timeout", "1 to 3600", {"0", "-2"}},
    };
    for (const Case& c : cases)
        for (const char* value : c.values) {
            ServerProcess bad;
            bad.AddArguments({c.option, value});
            EXPECT_EQ(bad.Start(), "the server ended without a READY line") << c.option << " " << value;
            // The process has ended by itself here, so this collects its exit code: 2, unlike the
            // 0 of a clean stop.
            EXPECT_EQ(bad.Terminate(), std::optional<int>(2)) << c.option << " " << value;
            std::ifstream in(bad.stderrFile());
            std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // For example: --io-threads needs a whole number from 1 to 256, not '257'.
            std::string expected =
                std::string(c.option) + " needs a whole number from " + c.range + ", not '" + value + "'";
            EXPECT_NE(log.find(expected), std::string::npos) << log;
        }
}

}  // namespace
}  // namespace server_tests
