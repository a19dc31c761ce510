#pragma once
// The plain request and answer that pass between the TLS listener and the API logic, so that only the
// listener's source file sees the network library.

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace backend {

struct HttpRequest {
    std::string method;  // "POST", "GET", ...
    std::string target;  // path and query as sent
    std::string authorization;
    std::string contentType;
    std::string body;
};

struct HttpResponse {
    int status = 200;
    std::string contentType = "application/json";
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
};

using HttpHandler = std::function<HttpResponse(const HttpRequest&)>;

}  // namespace backend
