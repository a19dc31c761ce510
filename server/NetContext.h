#pragma once
// What the network layer's sources share: the I/O context, the server's TLS context and opening a loopback
// listener. Included only by HttpsServer.cpp and LiveServer.cpp.

#include <openssl/ssl.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <string>

#include "engine/Result.h"

namespace backend {

struct NetContext {
    // The TLS context outlives the I/O context, whose pending connections still refer to it when destroyed.
    boost::asio::ssl::context tls{boost::asio::ssl::context::tls_server};
    boost::asio::io_context io;
    bool certificateLoaded = false;

    engine::Result<void> LoadCertificate(const std::string& certificateFile, const std::string& keyFile) {
        if (certificateLoaded) return {};
        namespace ssl = boost::asio::ssl;
        boost::system::error_code ec;
        SSL_CTX_set_min_proto_version(tls.native_handle(), TLS1_2_VERSION);
        tls.set_options(ssl::context::default_workarounds | ssl::context::no_compression);
        tls.use_certificate_chain_file(certificateFile, ec);
        if (ec)
            return engine::Error{"cannot load the server certificate " + certificateFile + ": " +
                                 ec.message()};
        tls.use_private_key_file(keyFile, ssl::context::pem, ec);
        if (ec) return engine::Error{"cannot load the server key " + keyFile + ": " + ec.message()};
        certificateLoaded = true;
        return {};
    }

    static engine::Result<uint16_t> OpenLoopback(boost::asio::ip::tcp::acceptor& acceptor, uint16_t port) {
        namespace net = boost::asio;
        boost::system::error_code ec;
        net::ip::tcp::endpoint endpoint{net::ip::address_v4::loopback(), port};
        acceptor.open(endpoint.protocol(), ec);
        if (!ec) acceptor.set_option(net::socket_base::reuse_address(true), ec);
        if (!ec) acceptor.bind(endpoint, ec);
        if (!ec) acceptor.listen(net::socket_base::max_listen_connections, ec);
        if (ec)
            return engine::Error{"cannot listen on 127.0.0.1:" + std::to_string(port) + ": " + ec.message()};
        return acceptor.local_endpoint().port();
    }
};

}  // namespace backend
