// fieldsales-server: the reference back-end for the field-sales client, for demos and integration tests.

#include <sys/stat.h>

#include <filesystem>
#include <iostream>

#include "ApiCredential.h"
#include "ApiRouter.h"
#include "ClientConfig.h"
#include "Database.h"
#include "DemoData.h"
#include "DevCertificates.h"
#include "HttpsServer.h"
#include "ServerOptions.h"

namespace {

int Fail(const std::string& message) {
    std::cerr << "fieldsales-server: " << message << "\n";
    return 1;
}

int Run(int argc, char** argv) {
    auto options = backend::ServerOptions::Parse(argc, argv);
    if (!options) {
        std::cerr << "fieldsales-server: " << options.error() << "\n" << backend::ServerOptions::Usage();
        return 2;
    }
    if (options.value().help) {
        std::cout << backend::ServerOptions::Usage();
        return 0;
    }
    // The database holds password hashes and the directory holds keys: nothing here is for other users.
    ::umask(077);
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path dir = fs::absolute(options.value().dataDirectory, ec);
    fs::create_directories(dir, ec);
    if (ec) return Fail("cannot create the data directory " + dir.string() + ": " + ec.message());

    auto certificates = backend::DevCertificates::Ensure((dir / "tls").string());
    if (!certificates) return Fail(certificates.error());
    std::string credentialFile = (dir / "api_credential").string();
    auto credential = backend::ApiCredential::LoadOrCreate(credentialFile);
    if (!credential) return Fail(credential.error());
    auto database = backend::Database::Open((dir / "server.db").string());
    if (!database) return Fail(database.error());
    backend::DemoData::EnsureSeeded(database.value()->Lock());

    backend::ApiRouter router(*database.value(), credential.value(), dir.string());
    backend::HttpsServerConfig config;
    config.certificateFile = certificates.value().serverCertificate;
    config.privateKeyFile = certificates.value().serverKey;
    config.port = options.value().apiPort;
    backend::HttpsServer server(config, [&router](const backend::HttpRequest& request) {
        auto answer = router.Handle(request);
        // Only the method, the path without its query and the status: bodies can carry passwords.
        std::string path = request.target.substr(0, request.target.find('?'));
        std::cerr << (request.method + " " + path + " " + std::to_string(answer.status) + "\n");
        return answer;
    });
    auto port = server.Listen();
    if (!port) return Fail(port.error());

    std::string baseUrl = "https://127.0.0.1:" + std::to_string(port.value());
    router.SetBaseUrl(baseUrl);
    if (!options.value().clientConfigFile.empty()) {
        auto written = backend::ClientConfig::Write(options.value().clientConfigFile, baseUrl, credentialFile,
                                                    certificates.value().caCertificate);
        if (!written) return Fail(written.error());
    }
    std::cout << "READY api=" << baseUrl << std::endl;
    server.RunUntilSignal();
    std::cerr << "fieldsales-server: stopped\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        return Fail(std::string("fatal: ") + e.what());
    }
}
