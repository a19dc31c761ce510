// The calendar dropdown generators on a pinned date: what each one offers and selects after generating,
// the year -> month -> day and hour -> minute -> second links, and one run of the screen's callback per
// change of selection however often a generator regenerated.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/ui/Dropdown.h"
#include "fixtures/UiFixture.h"
#include "ui/GenerateDropdown.h"
#include "ui/GenerateDropdownDate.h"
#include "ui/GenerateDropdownHour.h"
#include "ui/GenerateDropdownMinute.h"
#include "ui/GenerateDropdownMonth.h"
#include "ui/GenerateDropdownSecond.h"
#include "ui/GenerateDropdownYear.h"

namespace {

using engine::GameObject;
using engine::ui::Dropdown;
using korvane::main::CalendarDay;
using korvane::main::GenerateDropdown;
using korvane::main::GenerateDropdownDate;
using korvane::main::GenerateDropdownHour;
using korvane::main::GenerateDropdownMinute;
using korvane::main::GenerateDropdownMonth;
using korvane::main::GenerateDropdownSecond;
using korvane::main::GenerateDropdownYear;
using Options = std::vector<std::string>;

// Covers the generators that fill calendar and clock dropdowns, with today pinned so that lists
// and selections are predictable. Make puts a generator and the dropdowns chosen by Widgets on an
// inactive object and then activates it, which generates the first list. Tests generate again or
// pick options through Choose, and read the result back with Texts and GetValue. A choice travels
// down a chain, from year to month to day or from hour to minute to second, and regenerates or
// resets what follows. The tests only create the linked generators and never connect them by hand.
enum class Widgets { Rich, Plain, Both };

class GeneratorTest : public ui_test::UiFixture {
protected:
    GeneratorTest() { PinToday({2023, 2, 31}); }  // 31 March 2023

    // The engine's clock at noon of `day`, until the test ends.
    void PinToday(CalendarDay day) {
        using namespace std::chrono;
        // CalendarDay counts months from 0 and std::chrono from 1, hence the + 1: {2023, 2, 31} is
        // 31 March.
        const year_month_day date{year{day.year}, month{static_cast<unsigned>(day.month + 1)},
                                  std::chrono::day{static_cast<unsigned>(day.day)}};
        // Releases the old pin before a new one is made, so the two never overlap when a test pins
        // a second date. A test that needs another date pins it before making its generators,
        // because activation reads the clock.
        today_.reset();
        today_.emplace(local_days{date} + hours{12});
    }
    std::optional<engine::Clock::Pin> today_;

    // A generator on a new object under `parent`, configured before its object first becomes active.
    template <class T>
    T& Make(GameObject* parent = nullptr, const std::function<void(T&)>& configure = {},
            Widgets widgets = Widgets::Rich) {
        GameObject& object = Box("Generator", {0, 0, 300, 80}, parent);
        // Switched off before any component is added, so that activation comes once, at the end,
        // with the dropdowns and the configured fields in place. On an active object the generator
        // could build its list before configure ran.
        object.SetActive(false);
        if (widgets != Widgets::Plain) object.AddComponent<Dropdown>().richText = true;
        if (widgets != Widgets::Rich) object.AddComponent<Dropdown>();
        T& generator = object.AddComponent<T>();
        if (configure) configure(generator);
        object.SetActive(true);
        return generator;
    }

    static Options Texts(const Dropdown& dropdown) {
        Options texts;
        for (const auto& option : dropdown.options) texts.push_back(option.text);
        return texts;
    }
    // Prefers the rich text dropdown, as the generator's own getters do, and falls back to the
    // plain one. One of the two must exist, since the fallback is dereferenced unchecked.
    static Options Texts(const GenerateDropdown& generator) {
        return Texts(generator.dropdown ? *generator.dropdown : *generator.dropdown2);
    }
    // What a tap on option `index` of the open list does.
    static void Choose(GenerateDropdown& generator, int index) {
        (generator.dropdown ? *generator.dropdown : *generator.dropdown2).Choose(index);
    }
    static Options Range(int first, int last) {
        Options texts;
        for (int i = first; i <= last; ++i) texts.push_back(std::to_string(i));
        return texts;
    }
};

// ---- what each generator offers and selects ----

struct MonthCase {
    const char* name;
    // GoogleTest finds this through argument-dependent lookup and prints the case's name in its
    // messages instead of the raw object.
    friend void PrintTo(const MonthCase& c, std::ostream* os) { *os << c.name; }
    bool startNow;
    // 0 stands for the current year. startNow drops the months before the current one only in the
    // current year; a past year still gives all twelve.
    int year;
    Options options;
    std::string selected;
};

class MonthTable : public GeneratorTest, public ::testing::WithParamInterface<MonthCase> {};

TEST_P(MonthTable, OffersNoFutureMonthAndSelectsTheLast) {
    const MonthCase& c = GetParam();
    auto& month =
        Make<GenerateDropdownMonth>(nullptr, [&](GenerateDropdownMonth& m) { m.startNow = c.startNow; });
    // Replaces the list that activation made. The last option becomes the selected one: Maret in
    // the pinned year, Desember in 2020.
    month.Generate(static_cast<std::int16_t>(c.year));
    EXPECT_EQ(Texts(month), c.options);
    EXPECT_EQ(month.GetValue(), c.selected);
}

// In calendar order, so that in a full list the option index is the zero-based month: index 1 is
// Februari.
const Options kAllMonths = {"Januari", "Februari", "Maret",     "April",   "Mei",      "Juni",
                            "Juli",    "Agustus",  "September", "Oktober", "November", "Desember"};

INSTANTIATE_TEST_SUITE_P(
    Table, MonthTable,
    ::testing::Values(MonthCase{"CurrentYear", false, 0, {"Januari", "Februari", "Maret"}, "Maret"},
                      MonthCase{
                          "CurrentYearByNumber", false, 2023, {"Januari", "Februari", "Maret"}, "Maret"},
                      MonthCase{"StartNow", true, 0, {"Maret"}, "Maret"},
                      MonthCase{"PastYear", false, 2020, kAllMonths, "Desember"},
                      MonthCase{"PastYearStartNow", true, 2020, kAllMonths, "Desember"}),
    [](const auto& info) { return std::string(info.param.name); });

// month is zero-based, with -1 for the current one, and a year of 0 or -5 stands for the current
// year. So {1, -5} is February 2023 with 28 days.
struct DayCase {
    const char* name;
    friend void PrintTo(const DayCase& c, std::ostream* os) { *os << c.name; }
    int month;
    int year;
    int dayCount;
    std::string selected;
};

class DayTable : public GeneratorTest, public ::testing::WithParamInterface<DayCase> {};

// Today is the 31st: a shorter month selects its last day.
TEST_P(DayTable, OffersEveryDayOfTheMonthAndSelectsTodaysDay) {
    const DayCase& c = GetParam();
    auto& day = Make<GenerateDropdownDate>();
    day.Generate(static_cast<std::int8_t>(c.month), static_cast<std::int16_t>(c.year));
    EXPECT_EQ(Texts(day), Range(1, c.dayCount));
    EXPECT_EQ(day.GetValue(), c.selected);
}

INSTANTIATE_TEST_SUITE_P(Table, DayTable,
                         ::testing::Values(DayCase{"CurrentMonth", -1, 0, 31, "31"},
                                           DayCase{"LeapFebruary", 1, 2024, 29, "29"},
                                           DayCase{"CommonFebruary", 1, 2023, 28, "28"},
                                           DayCase{"ThirtyDays", 3, 2023, 30, "30"},
                                           DayCase{"NegativeYearIsCurrent", 1, -5, 28, "28"}),
                         [](const auto& info) { return std::string(info.param.name); });

// There is no Generate call, so the list comes from activation alone. Days after the 7th are
// offered as well, unlike months, which stop at the current one.
TEST_F(GeneratorTest, ActivationGeneratesTheCurrentMonthsDaysWithTodaySelected) {
    PinToday({2024, 1, 7});
    auto& day = Make<GenerateDropdownDate>();
    EXPECT_EQ(Texts(day), Range(1, 29));
    EXPECT_EQ(day.GetValue(), "7");
}

// A label takes index 0 and moves the values up by one, so 09 stands at index 10 and the sizes are
// 25 and 61. The hour starts on its label but the minute on 00, so code that reads the hour must
// expect the label's text as a value.
TEST_F(GeneratorTest, ClockGeneratorsOfferTwoDigitValuesAfterTheirLabel) {
    auto& hour = Make<GenerateDropdownHour>(nullptr, [](GenerateDropdownHour& h) { h.label = "Jam"; });
    auto& minute =
        Make<GenerateDropdownMinute>(nullptr, [](GenerateDropdownMinute& m) { m.label = "Menit"; });
    auto& second = Make<GenerateDropdownSecond>();
    Options hours = Texts(hour);
    ASSERT_EQ(hours.size(), 25u);
    EXPECT_EQ(hours.front(), "Jam");
    EXPECT_EQ(hours[1], "00");
    EXPECT_EQ(hours[10], "09");
    EXPECT_EQ(hours.back(), "23");
    EXPECT_EQ(hour.GetValue(), "Jam");
    EXPECT_EQ(Texts(minute).size(), 61u);
    EXPECT_EQ(minute.GetValue(), "00");
    EXPECT_EQ(Texts(second).size(), 60u);
    EXPECT_EQ(Texts(second).back(), "59");
    EXPECT_EQ(second.GetValue(), "00");
}

// Without a label the index is the hour itself, and year index 3 is 2023 - 3 = 2020. Months and
// days behave differently: generating them selects the last month or today's day anew.
TEST_F(GeneratorTest, RegeneratingAnHourOrAYearKeepsTheChoice) {
    auto& hour = Make<GenerateDropdownHour>();
    auto& year = Make<GenerateDropdownYear>();
    Choose(hour, 14);
    Choose(year, 3);
    hour.Generate();
    year.Generate();
    EXPECT_EQ(hour.GetValue(), "14");
    EXPECT_EQ(year.GetValue(), "2020");
}

// startFrom is an offset from the current year when startNow is set, and a year in itself
// otherwise. endFrom counts back from the unshifted year: offset 2 with endFrom 3 runs from 2025
// down to 2023 - 3 + 1 = 2021, which is five years, while 2010 with 3 ends at 2008.
struct YearCase {
    const char* name;
    friend void PrintTo(const YearCase& c, std::ostream* os) { *os << c.name; }
    bool startNow;
    int startFrom;
    int endFrom;
    Options options;
};

class YearTable : public GeneratorTest, public ::testing::WithParamInterface<YearCase> {};

TEST_P(YearTable, OffersYearsNewestFirstAndSelectsTheNewest) {
    const YearCase& c = GetParam();
    auto& year = Make<GenerateDropdownYear>(nullptr, [&](GenerateDropdownYear& y) {
        y.startNow = c.startNow;
        y.startFrom = static_cast<std::int16_t>(c.startFrom);
        y.endFrom = static_cast<std::int16_t>(c.endFrom);
    });
    EXPECT_EQ(Texts(year), c.options);
    // This holds for the empty list too, so index 0 does not prove that there is an option to
    // read.
    EXPECT_EQ(year.GetValueIndex(), 0);
}

Options Descending(int newest, int oldest) {
    Options texts;
    for (int y = newest; y >= oldest; --y) texts.push_back(std::to_string(y));
    return texts;
}

INSTANTIATE_TEST_SUITE_P(Table, YearTable,
                         ::testing::Values(YearCase{"Defaults", true, 0, 20, Descending(2023, 2004)},
                                           YearCase{"AheadOfNow", true, 2, 3, Descending(2025, 2021)},
                                           YearCase{"FixedStart", false, 2010, 3, {"2010", "2009", "2008"}},
                                           YearCase{"NeverBelowYearOne", false, 2, 20, {"2", "1"}},
                                           YearCase{"NothingToOffer", false, 0, 20, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- links ----

TEST_F(GeneratorTest, YearThenMonthRegenerateTheDaysForTheChosenMonthAndYear) {
    PinToday({2025, 4, 10});  // 10 May 2025
    auto& year = Make<GenerateDropdownYear>();
    auto& month = Make<GenerateDropdownMonth>();
    // A parent of its own shows that the days are linked without being placed beside the year and
    // the month. The clock generators, in contrast, react only within their own group.
    auto& day = Make<GenerateDropdownDate>(&Box("Elsewhere", {0, 0, 10, 10}));
    EXPECT_EQ(Texts(month).size(), 5u);
    EXPECT_EQ(Texts(day).size(), 31u);  // May
    EXPECT_EQ(day.GetValue(), "10");

    Choose(year, 1);  // 2024: every month, December chosen, and December's days
    EXPECT_EQ(Texts(month), kAllMonths);
    EXPECT_EQ(month.GetValue(), "Desember");
    EXPECT_EQ(Texts(day), Range(1, 31));
    // The month's change takes the year from the year generator: Februari has 29 days in 2024, and
    // 28 after 2023 is chosen below. The selected day is today's 10th.
    Choose(month, 1);
    EXPECT_EQ(Texts(day), Range(1, 29));
    EXPECT_EQ(day.GetValue(), "10");

    Choose(year, 2);  // 2023 goes back to December first
    EXPECT_EQ(Texts(day), Range(1, 31));
    Choose(month, 1);
    EXPECT_EQ(Texts(day), Range(1, 28));

    Choose(year, 0);
    EXPECT_EQ(month.GetValue(), "Mei");
    EXPECT_EQ(Texts(day), Range(1, 31));
}

// From the current month on, the first option is not January: the days follow the month shown.
TEST_F(GeneratorTest, DaysFollowTheShownMonthWhenTheMonthsStartNow) {
    PinToday({2024, 1, 10});  // 10 February 2024
    Make<GenerateDropdownYear>();
    auto& day = Make<GenerateDropdownDate>();
    // Made last, so that its activation finds a year and a day generator to act on. Its only
    // option, Februari, has index 0; taking that index for the month would give January's 31 days.
    Make<GenerateDropdownMonth>(nullptr, [](GenerateDropdownMonth& m) { m.startNow = true; });
    EXPECT_EQ(Texts(day), Range(1, 29));
}

TEST_F(GeneratorTest, WithoutAYearTheMonthLeavesTheDaysAlone) {
    auto& month = Make<GenerateDropdownMonth>();
    auto& day = Make<GenerateDropdownDate>();
    // 28 days tell this list apart from March, the pinned month, and from January, chosen below,
    // which both have 31. The size therefore shows whether the month touched it.
    day.Generate(1, 2023);
    int calls = 0;
    month.callback = [&] { ++calls; };
    Choose(month, 0);
    EXPECT_EQ(Texts(day).size(), 28u);
    EXPECT_EQ(calls, 1);
}

TEST_F(GeneratorTest, ChangingTheHourResetsMinuteAndSecondOfItsOwnGroupOnly) {
    GameObject& group = Box("Time", {0, 0, 900, 80});
    GameObject& other = Box("OtherTime", {0, 100, 900, 80});
    auto& hour = Make<GenerateDropdownHour>(&group, [](GenerateDropdownHour& h) { h.label = "Jam"; });
    auto& minute = Make<GenerateDropdownMinute>(&group, [](GenerateDropdownMinute& m) { m.label = "Menit"; });
    auto& second = Make<GenerateDropdownSecond>(&group);
    Make<GenerateDropdownHour>(&other);
    auto& otherMinute = Make<GenerateDropdownMinute>(&other);
    // Index 31 is minute 30 because the label takes index 0. The seconds have no label, so their
    // index equals their value.
    Choose(minute, 31);
    Choose(second, 45);
    Choose(otherMinute, 20);
    EXPECT_EQ(minute.GetValue(), "30");
    EXPECT_EQ(second.GetValue(), "45");

    Choose(hour, 9);
    EXPECT_EQ(hour.GetValue(), "08");
    // The reset goes to 00, which is index 1 here, and not to the label at index 0.
    EXPECT_EQ(minute.GetValue(), "00");
    EXPECT_EQ(second.GetValue(), "00");
    EXPECT_EQ(otherMinute.GetValue(), "20");

    Choose(second, 45);
    Choose(hour, 10);  // the minute was "00" already: the seconds still go back
    EXPECT_EQ(second.GetValue(), "00");

    Choose(second, 12);
    Choose(minute, 5);
    EXPECT_EQ(second.GetValue(), "00");
}

// ---- the screen's callback ----

// Each case builds its generator and regenerates it by hand; the test regenerates it by reactivation too.
class CallbackOnce;

struct OnceCase {
    const char* name;
    friend void PrintTo(const OnceCase& c, std::ostream* os) { *os << c.name; }
    // The builders spell out their return type because a lambda without one would deduce the
    // concrete generator by value and not a reference to the component.
    std::function<GenerateDropdown&(CallbackOnce&)> build;
};

class CallbackOnce : public GeneratorTest, public ::testing::WithParamInterface<OnceCase> {
public:
    // Public, because the lambdas in the table are not members and cannot reach the protected
    // Make.
    template <class T>
    T& MakeFor() {
        return Make<T>();
    }
};

TEST_P(CallbackOnce, RunsOncePerChangeAfterRepeatedGenerating) {
    GenerateDropdown& generator = GetParam().build(*this);
    GameObject& object = generator.gameObject();
    object.SetActive(false);
    object.SetActive(true);
    object.SetActive(false);
    object.SetActive(true);
    int calls = 0;
    generator.callback = [&] { ++calls; };
    // Indices 1 and 2 exist even in the shortest list, the three months of the pinned year. The
    // callback was set after all the generating, so only these choices are counted.
    Choose(generator, 1);
    EXPECT_EQ(calls, 1);
    Choose(generator, 2);
    EXPECT_EQ(calls, 2);
    // Checks the cause directly: generating again must not leave a second reaction beside the
    // first, or one choice would run the callback several times.
    EXPECT_EQ(generator.dropdown->onValueChanged.ListenerCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Table, CallbackOnce,
                         ::testing::Values(OnceCase{"Day",
                                                    [](CallbackOnce& t) -> GenerateDropdown& {
                                                        auto& g = t.MakeFor<GenerateDropdownDate>();
                                                        g.Generate(1, 2024);
                                                        g.Generate(3, 2023);
                                                        return g;
                                                    }},
                                           OnceCase{"Hour",
                                                    [](CallbackOnce& t) -> GenerateDropdown& {
                                                        auto& g = t.MakeFor<GenerateDropdownHour>();
                                                        g.Generate();
                                                        g.Generate();
                                                        return g;
                                                    }},
                                           OnceCase{"Minute",
                                                    [](CallbackOnce& t) -> GenerateDropdown& {
                                                        auto& g = t.MakeFor<GenerateDropdownMinute>();
                                                        g.Generate();
                                                        return g;
                                                    }},
                                           OnceCase{"Second",
                                                    [](CallbackOnce& t) -> GenerateDropdown& {
                                                        auto& g = t.MakeFor<GenerateDropdownSecond>();
                                                        g.Generate();
                                                        return g;
                                                    }},
                                           OnceCase{"Month",
                                                    [](CallbackOnce& t) -> GenerateDropdown& {
                                                        auto& g = t.MakeFor<GenerateDropdownMonth>();
                                                        g.Generate(2020);
                                                        g.Generate(2021);
                                                        return g;
                                                    }},
                                           OnceCase{"Year",
                                                    [](CallbackOnce& t) -> GenerateDropdown& {
                                                        auto& g = t.MakeFor<GenerateDropdownYear>();
                                                        g.Generate();
                                                        g.Generate();
                                                        return g;
                                                    }}),
                         [](const auto& info) { return std::string(info.param.name); });

// The chain year -> month -> day runs each generator's own callback once per change of year.
TEST_F(GeneratorTest, ALinkedChangeRunsEachCallbackOnce) {
    auto& year = Make<GenerateDropdownYear>();
    auto& month = Make<GenerateDropdownMonth>();
    auto& day = Make<GenerateDropdownDate>();
    for (int i = 0; i < 3; ++i) {
        year.Generate();
        month.Generate(0);
        day.Generate();
    }
    int yearCalls = 0, monthCalls = 0, dayCalls = 0;
    year.callback = [&] { ++yearCalls; };
    month.callback = [&] { ++monthCalls; };
    day.callback = [&] { ++dayCalls; };
    // Choosing 2022 regenerates the months, and month.Generate notifies its listeners, so
    // monthCalls rises although nobody chose a month. The days are regenerated without a
    // notification.
    Choose(year, 1);
    EXPECT_EQ(yearCalls, 1);
    EXPECT_EQ(monthCalls, 1);
    EXPECT_EQ(dayCalls, 0);  // regenerated, not chosen
    Choose(day, 4);
    EXPECT_EQ(dayCalls, 1);
}

TEST_F(GeneratorTest, ClearedListenersComeBackOnlyAsTheGeneratorsOwnReaction) {
    auto& month = Make<GenerateDropdownMonth>();
    int screen = 0, calls = 0;
    // SetCallback puts a listener on the dropdown, while callback is a field that the generator's
    // own reaction runs. Clearing removes both listeners but leaves the field set, so the next
    // Generate brings back callback and not this function.
    month.SetCallback([&](int) { ++screen; });
    month.callback = [&] { ++calls; };
    month.ClearOnValuChanged();
    Choose(month, 0);
    EXPECT_EQ(screen, 0);
    EXPECT_EQ(calls, 0);
    month.Generate(2020);  // notifies once: the reaction is back, once
    // Desember is selected already, yet this notifies again: generating the months reports each
    // time, not just when the selection changes.
    month.Generate(2020);
    EXPECT_EQ(calls, 2);
    Choose(month, 3);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(screen, 0);
}

TEST_F(GeneratorTest, ADestroyedGeneratorLeavesItsDropdownWorking) {
    auto& hour = Make<GenerateDropdownHour>();
    // Taken while the generator still exists, as hour must not be used once it is destroyed.
    Dropdown& widget = *hour.dropdown;
    int calls = 0;
    hour.callback = [&] { ++calls; };
    engine.Destroy(hour);
    Frames();
    widget.Choose(3);
    EXPECT_EQ(widget.value(), 3);
    EXPECT_EQ(calls, 0);
    // The generator has withdrawn its listener. One left behind would reach into a destroyed
    // component at the next choice.
    EXPECT_EQ(widget.onValueChanged.ListenerCount(), 0u);
}

// ---- the common interface ----

TEST_F(GeneratorTest, TheRichTextDropdownComesFirstAndAddOptionsGoesToOneDropdownOnly) {
    auto& second = Make<GenerateDropdownSecond>(nullptr, {}, Widgets::Both);
    ASSERT_TRUE(second.dropdown);
    ASSERT_TRUE(second.dropdown2);
    EXPECT_TRUE(second.dropdown->richText);
    EXPECT_FALSE(second.dropdown2->richText);
    EXPECT_EQ(Texts(*second.dropdown2).size(), 60u);  // generating fills both

    // true replaces the list, while false appends to it, as with Semua in the next test. From here
    // on the two dropdowns hold lists of different length.
    second.AddOptions({"Satu", "Dua"}, true);
    EXPECT_EQ(Texts(*second.dropdown), (Options{"Satu", "Dua"}));
    EXPECT_EQ(Texts(*second.dropdown2).size(), 60u);
    // The getters read the rich text dropdown, so this 7 goes unseen. It also makes the later
    // selection of index 1 a real change in the plain one.
    second.dropdown2->SetValueWithoutNotify(7);
    EXPECT_EQ(second.GetValueIndex(), 0);
    EXPECT_EQ(second.GetValue(), "Satu");

    // The second argument asks for matching case. A search goes on to the plain dropdown when the
    // rich one has no match, and the index then belongs to that list: 07 gives 7 although the rich
    // list has only two options.
    EXPECT_TRUE(second.HasContent("dua", false));
    EXPECT_FALSE(second.HasContent("dua", true));
    EXPECT_EQ(second.GetIndexByContent("DUA", false), 1);
    EXPECT_EQ(second.GetIndexByContent("07", true), 7);  // found in the plain one
    EXPECT_EQ(second.GetIndexByContent("tiga", false), -1);

    std::vector<int> heard;
    second.SetCallback([&](int index) { heard.push_back(index); });
    // The lookup ignores case and finds index 1, which is then set in both dropdowns although the
    // plain one has no Dua. A text that is not found changes nothing and notifies nobody.
    second.SetValueByContent("DUA");
    EXPECT_EQ(heard, (std::vector<int>{1, 1}));  // both dropdowns selected, both notified
    second.SetValueByContent("tiga");
    EXPECT_EQ(heard.size(), 2u);
    second.SetValueWithoutNotify(0);
    EXPECT_EQ(second.dropdown2->value(), 0);
    EXPECT_EQ(heard.size(), 2u);

    second.ClearOptions();
    EXPECT_TRUE(second.dropdown->options.empty());
    EXPECT_TRUE(second.dropdown2->options.empty());
    EXPECT_EQ(second.GetValue(), "");
}

TEST_F(GeneratorTest, APlainDropdownAloneServesEveryOperation) {
    auto& hour = Make<GenerateDropdownHour>(nullptr, {}, Widgets::Plain);
    EXPECT_FALSE(hour.dropdown);
    // With no rich text dropdown the setters and getters turn to the plain one; without a label,
    // index 5 is hour 05.
    hour.SetValue(5);
    EXPECT_EQ(hour.GetValueIndex(), 5);
    EXPECT_EQ(hour.GetValue(), "05");
    hour.AddOptions({"Semua"}, false);
    EXPECT_EQ(Texts(hour).back(), "Semua");
}

TEST_F(GeneratorTest, WithoutADropdownEverythingIsEmptyAndNothingBreaks) {
    GameObject& bare = Box("Bare", {0, 0, 10, 10});
    // The object is not switched off first, and there is no dropdown to fill at any point. The
    // getters then answer with index 0, an empty text and -1; Texts is not used, since it needs a
    // dropdown.
    auto& year = bare.AddComponent<GenerateDropdownYear>();
    year.Generate();
    year.SetValue(2);
    year.AddOptions({"x"}, true);
    EXPECT_EQ(year.GetValueIndex(), 0);
    EXPECT_EQ(year.GetValue(), "");
    EXPECT_EQ(year.GetIndexByContent("x", false), -1);
}

}  // namespace
