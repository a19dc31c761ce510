#pragma once
// The regional-data service: GET /v1/regional/{provinsi,kota,kecamatan,kelurahan} with the service key in
// `api_key` and the parent's code in `provinsi_id`, `kota_id` or `kecamatan_id`. Answers are the text-status
// envelope with `data` a list of {id, name}; an unknown parent has an empty list.

#include <string_view>

#include "HttpExchange.h"
#include "RegionalData.h"
#include "RegionalKey.h"

namespace backend {

class RegionalRouter {
public:
    RegionalRouter(const RegionalData& data, RegionalKey key) : data_(data), key_(std::move(key)) {}

    HttpResponse Handle(const HttpRequest& request) const;

private:
    const RegionalData& data_;
    RegionalKey key_;
};

}  // namespace backend
