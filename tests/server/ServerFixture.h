#pragma once
// A fresh server per test (its own data directory, so tests that change stock or orders never meet) and
// a client that trusts its CA and holds its credential. The operations are tested as an app that predates
// the session token sees them (--allow-tokenless); SessionTest covers who may ask.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "fixtures/HttpsClient.h"
#include "fixtures/ServerProcess.h"

namespace server_tests {

using testing_support::ServerProcess;

class ServerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        server_.AddArguments({"--allow-tokenless"});
        std::string error = server_.Start();
        ASSERT_EQ(error, "") << ServerLog();
        client_ = std::make_unique<HttpsClient>(server_.baseUrl(), server_.caFile(), server_.Credential());
    }

    std::string ServerLog() const {
        std::ifstream in(server_.stderrFile());
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The stock of every product that the depot of `outlet` offers, keyed by product code.
    std::map<std::string, int> StockFor(const std::string& outlet) const {
        auto answer = client_->Envelope("List_depo/getListDepoAndProductBySales",
                                        {{"user_id", "sales1"}, {"id_outlet", outlet}});
        std::map<std::string, int> stock;
        if (answer.is_discarded()) return stock;
        for (auto& product : answer["data"]["product"]) stock[product["kode_product"]] = product["stock"];
        return stock;
    }

    ServerProcess server_;
    std::unique_ptr<HttpsClient> client_;
};

}  // namespace server_tests
