/*
 * Checks when an envelope counts as a success and what it still carries when it does not. Read
 * answers whether the JSON could be read, IsSuccess what the server said, so the tests that parse
 * assert the first before looking at the second. Response and its data variants hold the status as
 * text, the Response2 family as a boolean.
 */
#include <gtest/gtest.h>

#include <string>

#include "net/AppVersion.h"
#include "net/json/Envelopes.h"
#include "net/json/JsonReader.h"
#include "sales/records/OutletRecords.h"
#include "sales/records/RegionRecords.h"

namespace {

using namespace korvane::main;
using net::json::Read;

TEST(Envelopes, TextStatusIsSuccessInAnyLetterCase) {
    struct Case {
        const char* status;
        bool success;
    };
    // The whole text must match apart from letter case: a leading space, a longer word and a
    // shorter one all fail.
    const Case cases[] = {{"success", true},   {"SUCCESS", true},     {"Success", true},
                          {"sUcCeSs", true},   {"failed", false},     {"", false},
                          {" success", false}, {"successful", false}, {"succes", false}};
    for (const Case& c : cases) EXPECT_EQ((Response{c.status, ""}.IsSuccess()), c.success) << c.status;
}

TEST(Envelopes, CapitalSuccessWithEmptyArray) {
    auto read = Read<ResponseDataArray<BasicDatabase>>(R"({"status":"SUCCESS","message":"OK","data":[]})");
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_TRUE(read.value().IsSuccess());
    EXPECT_EQ(read.value().message, "OK");
    EXPECT_TRUE(read.value().data.empty());
}

TEST(Envelopes, BooleanStatusWithoutData) {
    auto read = Read<Response2Data<AppVersion>>(R"({"status":true,"message":"latest"})");
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_TRUE(read.value().IsSuccess());
    // A missing data key is no error; the record simply stays at its default.
    EXPECT_EQ(read.value().data, AppVersion{});

    // A textual status in a boolean envelope is a wrong type: the answer does not pass.
    auto text = Read<Response2>(R"({"status":"true","message":"m"})");
    ASSERT_TRUE(text.ok()) << text.error();
    // The refused status stays false, and reading goes on to the message.
    EXPECT_FALSE(text.value().IsSuccess());
    EXPECT_EQ(text.value().message, "m");
}

TEST(Envelopes, InnerEnvelopeCarriesItsOwnStatus) {
    auto read =
        Read<Response2Data<Response>>(R"({"status":true,"message":"","data":{"status":"1","message":"m"}})");
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_TRUE(read.value().IsSuccess());
    // The outer verdict ignores the inner one: "1" is no success text, yet the outer envelope
    // passes.
    EXPECT_EQ(read.value().data, (Response{"1", "m"}));
}

TEST(Envelopes, FailedAnswerKeepsMessageAndRecord) {
    auto read = Read<ResponseData<DataPelkOutlet>>(
        R"({"status":"error","message":"Nama outlet sudah ada","data":{"id_outlet":"12"}})");
    ASSERT_TRUE(read.ok()) << read.error();
    // A refusal does not discard the data that came with it.
    EXPECT_FALSE(read.value().IsSuccess());
    EXPECT_EQ(read.value().message, "Nama outlet sudah ada");
    EXPECT_EQ(read.value().data.id_outlet, "12");
}

}  // namespace
