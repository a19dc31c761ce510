#pragma once
// An attendance screen on the scripted back-end, on 20 March 2024 (a Wednesday; the month starts on a
// Friday): the scene named by the test is loaded and its first request awaited.

#include <gtest/gtest.h>

#include <string>

#include "engine/Log.h"
#include "fixtures/RunnerFixture.h"
#include "platform/datedialog/CalendarClock.h"
#include "templates/attendance/AttendanceTemplates.h"

namespace attendance_test {

class AttendanceFixture : public net_test::RunnerFixture {
protected:
    static void SetUpTestSuite() {
        RunnerFixture::SetUpTestSuite();
        templates::RegisterAttendanceTemplates();
        engine::SceneManager::Register("Elsewhere", [] { engine::GameObject::Create("Elsewhere"); });
    }
    void Open(const std::string& scene) {
        engine::Log::ClearRecent();
        ASSERT_TRUE(engine->scenes().LoadScene(scene));
        Frames(2);
        ASSERT_EQ(http->sent.size(), 1u) << "one request when the screen starts";
    }
    static std::string Answer(const std::string& records) {
        return R"({"status":"success","message":"Data found","data":[)" + records + "]}";
    }
    void Reply(size_t index, const std::string& body) {
        http->Answer(index, 200, body);
        Frames(2);
    }

    platform::CalendarClock::Pin today{platform::CivilDate{2024, 3, 20}};
};

}  // namespace attendance_test
