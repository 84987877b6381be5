// A Talgrove login's round trip to the retailer: the edition's client
// (`auth` until its callback, through its queue on the shared HTTP client
// and the frame loop) against the demo backend's emulation of the
// retailer's customer API, and the floor of the same work: the same GET
// with the same two headers through libcurl's easy interface, one handle
// kept (as the client keeps its connection), in the same process. Both
// over TLS on loopback with the same authority, timed in wall time (the
// peer's password check is in both), interleaved; the ratio client / curl
// is reported as min and median.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>

#include "PairedRuns.h"
#include "demo/BackendProcess.h"
#include "mobile/module/integrations/talgrove/remote/TalgroveAPI.h"
#include "platform/core/FrameLoop.h"
#include "platform/net/HttpClient.h"

namespace {

using Clock = std::chrono::steady_clock;
using mobile::module::integrations::talgrove::remote::TalgroveAPI;

constexpr int kLogins = 40;
constexpr const char* kLogonId = "bench@demo.invalid";
constexpr const char* kPassword = "bench-pw1";

double nsSince(Clock::time_point start) {
    return static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start).count());
}

// One answer of the client, the loop turned until it came.
int waitForAnswer(platform::HttpClient& http, const std::function<void(TalgroveAPI::Callback)>& call) {
    std::optional<int> status;
    call([&status](const std::string&, int s) { status = s; });
    while (!status) {
        http.waitAndPoll(1);
        platform::FrameLoop::main().turn(false);
    }
    return *status;
}

struct ClientSide {
    platform::HttpClient http;
    TalgroveAPI api{http};
    ClientSide(const demo_tests::BackendProcess& backend) {
        http.setCaFile(backend.authorityFile());
        api.setEndpoint("https://127.0.0.1:" + std::to_string(backend.port()));
    }
    double run() {
        const auto start = Clock::now();
        for (int i = 0; i < kLogins; ++i)
            if (waitForAnswer(http, [&](TalgroveAPI::Callback cb) { api.auth(kLogonId, kPassword, std::move(cb)); }) !=
                200)
                throw std::runtime_error("a client login failed");
        return nsSince(start) / kLogins;
    }
};

size_t discard(char*, size_t size, size_t count, void*) { return size * count; }

struct CurlSide {
    CURL* easy = curl_easy_init();
    curl_slist* headers = nullptr;
    CurlSide(const demo_tests::BackendProcess& backend) {
        headers = curl_slist_append(headers, (std::string("tg-logon-id: ") + kLogonId).c_str());
        headers = curl_slist_append(headers, (std::string("tg-logon-password: ") + kPassword).c_str());
        curl_easy_setopt(easy, CURLOPT_URL, backend.url("/v1/customers/auth/").c_str());
        curl_easy_setopt(easy, CURLOPT_CAINFO, backend.authorityFile().c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, discard);
    }
    ~CurlSide() {
        curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }
    double run() {
        const auto start = Clock::now();
        for (int i = 0; i < kLogins; ++i) {
            long status = 0;
            if (curl_easy_perform(easy) != CURLE_OK) throw std::runtime_error("a curl login failed");
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
            if (status != 200) throw std::runtime_error("a curl login was refused");
        }
        return nsSince(start) / kLogins;
    }
};

void BM_TalgroveLoginRoundTrip(benchmark::State& state) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    demo_tests::BackendProcess backend;
    ClientSide client(backend);
    const int registered = waitForAnswer(client.http, [&](TalgroveAPI::Callback cb) {
        client.api.register_(std::nullopt, kLogonId, kPassword, "Bench", "Mark", std::nullopt, "1 Quay St", "Auckland",
                             "AKL", "1010", std::move(cb));
    });
    if (registered != 201) throw std::runtime_error("the benchmark's customer could not register");
    CurlSide curl(backend);
    for (auto _ : state) {
        auto result = bench::runPaired([&] { return curl.run(); }, [&] { return client.run(); }, 9);
        bench::report(state, result, "a login's retailer round trip: client / curl easy (wall time, per login)",
                      "<= 1.2");
        std::printf("  per login: client median %.0f us, curl median %.0f us\n", result.subject.median / 1000,
                    result.base.median / 1000);
        std::fflush(stdout);
    }
}
BENCHMARK(BM_TalgroveLoginRoundTrip)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
