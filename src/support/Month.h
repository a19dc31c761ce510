#pragma once
// The months, 1-based. NOTE: the month operations of Tools take a 0-based index (January = 0), not this.

namespace korvane::main {

enum class Month {
    Januari = 1,
    Februari = 2,
    Maret = 3,
    April = 4,
    Mei = 5,
    Juni = 6,
    Juli = 7,
    Agustus = 8,
    September = 9,
    Oktober = 10,
    November = 11,
    Desember = 12,
};

}  // namespace korvane::main
