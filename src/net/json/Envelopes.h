#pragma once
// The envelopes every back-end answer arrives in: a status, a message for the user, and for most operations
// a `data` member with one record or an array of records. The Response family carries a textual status
// ("success" in any letter case), the Response2 family a boolean one.

#include <boost/describe/class.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace korvane::main {

struct Response {
    std::string status;
    std::string message;

    bool IsSuccess() const;
    friend bool operator==(const Response&, const Response&) = default;
};
BOOST_DESCRIBE_STRUCT(Response, (), (status, message))

inline bool Response::IsSuccess() const {
    constexpr std::string_view kSuccess = "success";
    if (status.size() != kSuccess.size()) return false;
    for (size_t i = 0; i < kSuccess.size(); ++i) {
        char c = status[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != kSuccess[i]) return false;
    }
    return true;
}

template <class T>
struct ResponseData : Response {
    T data{};
    friend bool operator==(const ResponseData&, const ResponseData&) = default;
    BOOST_DESCRIBE_CLASS(ResponseData, (Response), (data), (), ())
};

template <class T>
struct ResponseDataArray : Response {
    std::vector<T> data;
    friend bool operator==(const ResponseDataArray&, const ResponseDataArray&) = default;
    BOOST_DESCRIBE_CLASS(ResponseDataArray, (Response), (data), (), ())
};

struct Response2 {
    bool status = false;
    std::string message;

    bool IsSuccess() const { return status; }
    friend bool operator==(const Response2&, const Response2&) = default;
};
BOOST_DESCRIBE_STRUCT(Response2, (), (status, message))

template <class T>
struct Response2Data : Response2 {
    T data{};
    friend bool operator==(const Response2Data&, const Response2Data&) = default;
    BOOST_DESCRIBE_CLASS(Response2Data, (Response2), (data), (), ())
};

template <class T>
struct Response2DataArray : Response2 {
    std::vector<T> data;
    friend bool operator==(const Response2DataArray&, const Response2DataArray&) = default;
    BOOST_DESCRIBE_CLASS(Response2DataArray, (Response2), (data), (), ())
};

}  // namespace korvane::main
