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
    std::string sessionToken;  // the X-Session-Token header
    std::string contentType;
    std::string body;
};

struct HttpResponse {
    int status = 200;
    std::string contentType = "application/json";
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
};

// A handler answers exactly once through the reply, on any thread: slow work (password hashing) is handed
// to a pool of its own instead of holding an I/O thread.
using HttpReply = std::function<void(HttpResponse)>;
using HttpHandler = std::function<void(const HttpRequest&, HttpReply)>;

// A handler whose answer is ready at once.
inline HttpHandler Immediate(std::function<HttpResponse(const HttpRequest&)> answer) {
    return [answer = std::move(answer)](const HttpRequest& request, const HttpReply& reply) {
        reply(answer(request));
    };
}

}  // namespace backend
