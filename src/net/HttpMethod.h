/*
 * Names the HTTP verbs a request can use, with fixed values.
 */
#pragma once

namespace korvane::main {

enum class HttpMethod { GET = 0, POST = 1, PUT = 2, DELETE = 3 };

}  // namespace korvane::main
