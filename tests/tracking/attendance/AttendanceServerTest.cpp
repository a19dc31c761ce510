#include <gtest/gtest.h>

#include <map>

#include "AttendanceCells.h"
#include "account/Account.h"
#include "fixtures/AppFixture.h"
#include "fixtures/PopupDriver.h"
#include "net/Server.h"
#include "net/UWRHandler.h"
#include "net/json/CustomExtension.h"
#include "net/json/Envelopes.h"
#include "platform/datedialog/CalendarClock.h"
#include "sales/records/RegionRecords.h"

namespace attendance_test {
namespace {

using namespace korvane::main;

class AttendanceOnServer : public testing_support::AppFixture {
protected:
    // The back-end's own answer for a month, read apart from the screen.
    std::map<int, int> RecordsOf(int year, int month) {
        std::string body;
        bool done = false;
        Server::GetAttendenceStatus(
            year, month,
            [&](bool success, const std::string& text) {
                EXPECT_TRUE(success) << text;
                body = text;
                done = true;
            },
            nullptr);
        EXPECT_TRUE(FramesUntil([&] { return done; }));
        auto answer = CustomExtension::FromJson<ResponseDataArray<BasicDatabase>>(body);
        EXPECT_TRUE(answer.IsSuccess()) << body;
        std::map<int, int> codes;
        for (auto& record : answer.data) codes[std::stoi(record.id.substr(8, 2))] = std::stoi(record.name);
        return codes;
    }
};

TEST_F(AttendanceOnServer, AnEmployeeSeesTheBackEndsStatusPerDay) {
    // A month long past on the server's clock, so it answers every day of it.
    platform::CalendarClock::Pin today{platform::CivilDate{2024, 3, 20}};
    Account::SetUsername("emp1");
    Account::SetType(AccountType::Employee);
    auto& services = engine::GameObject::Create("Services");
    services.AddComponent<UWRHandler>();
    engine->DontDestroyOnLoad(services);
    Frames();
    const std::map<int, int> codes = RecordsOf(2024, 3);
    ASSERT_EQ(codes.size(), 31u);

    ASSERT_TRUE(engine->scenes().LoadScene("MenuAttendenceLocation"));
    Frames(2);
    ASSERT_NE(ShownCalendar(), nullptr);
    // The answer arrives when it arrives (a loaded machine takes its time): wait until every day shows it.
    auto expected = [&](int day, int code) { return day > 20 ? -1 : code; };
    FramesUntil([&] {
        for (auto [day, code] : codes)
            if (Describe(ColourOf(*Cell(day))) != Describe(ColourFor(*Cell(day), expected(day, code))))
                return false;
        return true;
    });
    for (auto [day, code] : codes) {
        SCOPED_TRACE("day " + std::to_string(day));
        EXPECT_EQ(Describe(ColourOf(*Cell(day))), Describe(ColourFor(*Cell(day), expected(day, code))));
    }
    EXPECT_FALSE(testing_support::ShownPopup().shown);
}

}  // namespace
}  // namespace attendance_test
