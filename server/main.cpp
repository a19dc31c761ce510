// fieldsales-server: the reference back-end for the field-sales client, for demos and integration tests.

#include <sys/resource.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "ApiCredential.h"
#include "ApiRouter.h"
#include "ClientConfig.h"
#include "Clock.h"
#include "Database.h"
#include "DemoData.h"
#include "DevCertificates.h"
#include "HashingPool.h"
#include "HttpsServer.h"
#include "LiveServer.h"
#include "PostgresRelay.h"
#include "RegionalData.h"
#include "RegionalKey.h"
#include "RegionalRouter.h"
#include "ServerOptions.h"
#include "Sessions.h"
#include "UsableCores.h"

namespace {

namespace fs = std::filesystem;

// Returns 1 so that a caller can log and leave in one statement, as in `return Fail(...)`. Run
// keeps 2 for a command line it cannot parse.
int Fail(const std::string& message) {
    std::cerr << "fieldsales-server: " << message << "\n";
    return 1;
}

// Where scripts/setup unpacks the area data set.
std::string DefaultRegionalCache() {
    // A variable that is set but empty counts as unset. With HOME=/home/a and no XDG_CACHE_HOME
    // the result is /home/a/.cache/fieldsales/idn-area-data; with neither it is "", which
    // LoadRegionalData takes as no cache to try.
    const char* cache = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    fs::path base = cache && *cache ? fs::path(cache)
                    : home && *home ? fs::path(home) / ".cache"
                                    : fs::path();
    return base.empty() ? std::string() : (base / "fieldsales" / "idn-area-data").string();
}

// The requested or cached data set, else the small sample that ships with the server.
engine::Result<backend::RegionalData> LoadRegionalData(const std::string& requested) {
    // A requested directory replaces the cache rather than being tried before it, so at most one
    // directory is loaded ahead of the sample.
    std::string first = requested.empty() ? DefaultRegionalCache() : requested;
    if (!first.empty()) {
        auto data = backend::RegionalData::Load(first);
        if (data) {
            std::cerr << "fieldsales-server: regional data from " << first << ": " << data.value().Summary()
                      << "\n";
            return data;
        }
        // Stays quiet only when nobody asked for a directory and the default cache does not exist,
        // which is normal. A requested directory that fails is reported, but the sample still
        // takes its place.
        if (!requested.empty() || fs::exists(first))
            std::cerr << "fieldsales-server: " << data.error() << "; using the bundled sample\n";
    }
    // The last resort: its error goes back to Run, which then refuses to start.
    auto sample = backend::RegionalData::Load(FIELDSALES_REGIONAL_SAMPLE);
    if (sample)
        std::cerr << "fieldsales-server: regional data from the bundled sample: " << sample.value().Summary()
                  << "\n";
    return sample;
}

// Only the method, the path without its query and the status: bodies can carry passwords and queries keys.
backend::HttpHandler Logged(backend::HttpHandler handler) {
    // Wraps the reply as well as the handler, so the line is logged when the answer comes, which
    // may be after the handler has returned. The callback therefore owns its text and keeps no
    // reference to the request.
    return [handler = std::move(handler)](const backend::HttpRequest& request, backend::HttpReply reply) {
        // Without a '?' find gives npos and substr keeps the whole target; "/orders?key=1" is
        // logged as "/orders".
        std::string line = request.method + " " + request.target.substr(0, request.target.find('?'));
        handler(request, [line = std::move(line), reply = std::move(reply)](backend::HttpResponse answer) {
            // Joined into one string and written with a single insertion, so that answers logged
            // from several threads do not mix piece by piece.
            std::cerr << (line + " " + std::to_string(answer.status) + "\n");
            reply(std::move(answer));
        });
    };
}

// Every connection holds a descriptor: take all the system allows, so a crowd of them cannot lock out
// the next client before the timeouts free theirs.
void RaiseDescriptorLimit() {
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= limit.rlim_max) return;
    // An ordinary process may raise its soft limit up to the hard one. The result is not checked:
    // if the call fails, the server runs on with the old limit.
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &limit);
}

// Builds the parts in order of dependence and then serves until a signal. The parts are locals
// that hold references to earlier ones and are destroyed in reverse, so the declaration order
// matters. Returns 0 after help or a normal stop, 1 when a part cannot start and 2 for bad
// options.
int Run(int argc, char** argv) {
    auto options = backend::ServerOptions::Parse(argc, argv);
    if (!options) {
        std::cerr << "fieldsales-server: " << options.error() << "\n" << backend::ServerOptions::Usage();
        return 2;
    }
    const backend::ServerOptions& opts = options.value();
    if (opts.help) {
        std::cout << backend::ServerOptions::Usage();
        return 0;
    }
    // The database holds password hashes and the directory holds keys: nothing here is for other users.
    ::umask(077);
    std::error_code ec;
    // Made absolute because the credential and key paths built on it go into the client
    // configuration, which may be read from another working directory.
    fs::path dir = fs::absolute(opts.dataDirectory, ec);
    fs::create_directories(dir, ec);
    if (ec) return Fail("cannot create the data directory " + dir.string() + ": " + ec.message());

    auto certificates = backend::DevCertificates::Ensure((dir / "tls").string());
    if (!certificates) return Fail(certificates.error());
    std::string credentialFile = (dir / "api_credential").string();
    auto credential = backend::ApiCredential::LoadOrCreate(credentialFile);
    if (!credential) return Fail(credential.error());
    std::string regionalKeyFile = (dir / "regional_key").string();
    auto regionalKey = backend::RegionalKey::LoadOrCreate(regionalKeyFile);
    if (!regionalKey) return Fail(regionalKey.error());
    auto regionalData = LoadRegionalData(opts.regionalDataDirectory);
    if (!regionalData) return Fail("no regional data: " + regionalData.error());
    // The "sqlite:" prefix of this default is also what decides below that no relay is needed.
    const std::string databaseUrl =
        opts.database.empty() ? "sqlite:" + (dir / "server.db").string() : opts.database;
    auto database = backend::Database::Open(databaseUrl);
    if (!database) return Fail(database.error());
    backend::DemoData::EnsureSeeded(database.value()->Lock());
    // A negative count skips the top-up; zero still makes the call and reports its result.
    if (opts.seedOrders >= 0) {
        int added = backend::DemoData::TopUpOrders(database.value()->Lock(), "sales1", opts.seedOrders);
        std::cerr << "fieldsales-server: made up " << added << " orders of sales1\n";
    }

    backend::HashingPool hashing(backend::HashingPool::DefaultThreads());
    backend::ApiRouter router(*database.value(), credential.value(), dir.string(), hashing,
                              opts.allowTokenless);
    backend::RegionalRouter regional(regionalData.value(), regionalKey.value());
    RaiseDescriptorLimit();
    backend::HttpsServerConfig serving;
    serving.certificateFile = certificates.value().serverCertificate;
    serving.privateKeyFile = certificates.value().serverKey;
    serving.handshakeTimeout = opts.handshakeTimeout;
    serving.idleTimeout = opts.idleTimeout;
    // Zero or less means as many threads as there are usable cores.
    serving.threads = opts.ioThreads > 0 ? opts.ioThreads : static_cast<int>(backend::UsableCores());
    backend::HttpsServer server(serving);
    // The port that Listen reports, not the one in the options, is used for the endpoints below.
    auto apiPort = server.Listen(
        opts.apiPort, Logged([&router](const auto& request, auto reply) { router.Handle(request, reply); }));
    if (!apiPort) return Fail(apiPort.error());
    // The regional router returns its answer directly, and Immediate fits that to the callback
    // form. The API router takes the reply itself, since a sign-in is answered later from the
    // hashing pool.
    auto regionalPort =
        server.Listen(opts.regionalPort,
                      Logged(backend::Immediate([&regional](const auto& r) { return regional.Handle(r); })));
    if (!regionalPort) return Fail(regionalPort.error());
    // Instances that share a PostgreSQL share their live messages through it; after the HTTPS server, whose
    // I/O threads it delivers to, and before the live server, which uses it.
    std::unique_ptr<backend::PostgresRelay> relay;
    if (!databaseUrl.starts_with("sqlite:")) {
        auto opened = backend::PostgresRelay::Open(databaseUrl);
        if (!opened) return Fail(opened.error());
        relay = std::move(opened.value());
    }
    backend::LiveServerConfig liveConfig;
    liveConfig.port = opts.livePort;
    liveConfig.handshakeTimeout = opts.handshakeTimeout;
    liveConfig.allowTokenless = opts.allowTokenless;
    // Looks the token up in the database against the current time on each call. It holds
    // `database` by reference, which is declared earlier and so outlives the live server.
    liveConfig.userOfToken = [&database](std::string_view token) {
        return backend::Sessions::UserOf(database.value()->Read(), token, backend::Clock::Seconds());
    };
    // Null with SQLite. The unique_ptr above keeps ownership.
    liveConfig.relay = relay.get();
    backend::LiveServer live(server, liveConfig);
    auto livePort = live.Listen();
    if (!livePort) return Fail(livePort.error());

    backend::ClientEndpoints endpoints;
    endpoints.baseUrl = "https://127.0.0.1:" + std::to_string(apiPort.value());
    endpoints.credentialFile = credentialFile;
    endpoints.caFile = certificates.value().caCertificate;
    endpoints.liveHost = "127.0.0.1:" + std::to_string(livePort.value());
    endpoints.regionalBase = "https://127.0.0.1:" + std::to_string(regionalPort.value()) + "/v1";
    endpoints.regionalKeyFile = regionalKeyFile;
    // Has to wait until here, because the API port is known only after Listen.
    router.SetBaseUrl(endpoints.baseUrl);
    // Written before the READY line, so that a script waiting for that line finds the file
    // complete.
    if (!opts.clientConfigFile.empty()) {
        if (auto written = backend::ClientConfig::Write(opts.clientConfigFile, endpoints); !written)
            return Fail(written.error());
    }
    // Standard output carries this line while the log goes to standard error, so a script can wait
    // for it; std::endl flushes it at once even into a pipe.
    std::cout << "READY api=" << endpoints.baseUrl << " live=" << endpoints.liveHost
              << " regional=" << endpoints.regionalBase << "/" << std::endl;
    server.RunUntilSignal();
    hashing.Join();  // its sign-ins use the router and answer through the server
    std::cerr << "fieldsales-server: stopped\n";
    return 0;
}

}  // namespace

// Turns an exception that escapes Run, such as a filesystem error, into a logged message and
// status 1.
int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        return Fail(std::string("fatal: ") + e.what());
    }
}
