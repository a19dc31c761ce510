#pragma once
// How Tools::FormatDate writes a "yyyy-MM-dd" date.

namespace korvane::main {

enum class DateFormat {
    DD_MM_YYYY = 0,   // 05-03-2024
    YYYY_MM_DD = 1,   // the date part unchanged
    DD_MMM_YYYY = 2,  // 5 Mar 2024, what the screens show
    D_M_Y = 3,        // 5 Maret 2024
};

}  // namespace korvane::main
