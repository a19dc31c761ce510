#pragma once
// One libcurl easy handle for the reference back-end the load benchmarks start: its CA, the answer thrown
// away, 30 s at most, no signals (the handles run on the benchmarks' own threads).

#include <curl/curl.h>

#include "fixtures/ServerProcess.h"

namespace bench_server {

inline size_t Discard(char*, size_t size, size_t count, void*) { return size * count; }

inline CURL* ServerHandle(const testing_support::ServerProcess& server) {
    CURL* c = curl_easy_init();
    curl_easy_setopt(c, CURLOPT_CAINFO, server.caFile().c_str());
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Discard);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, 30L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    return c;
}

}  // namespace bench_server
