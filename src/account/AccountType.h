#pragma once

#include <cstdint>

namespace korvane::main {

// Guest means that nobody is signed in.
enum class AccountType : int32_t { Guest = 0, Employee = 1, Sales = 2, Supervisor = 3 };

}  // namespace korvane::main
