// The data-build run against the demo backend serving a catalogue of 20,000
// products and 100,000 price breaks (ScaledDemoCatalogue.h), against the
// floor of the same work: the same backend calls made with libcurl (same
// HTTPS, same certificate authority, four calls at once as the application's
// four request places send them, pictures three at a time as its picture
// queue fetches them) and every row of their answers inserted raw into
// SQLite (write-ahead log, synchronous=NORMAL) with prepared statements in one
// transaction, each answer decoded and stored as it arrives.
//
// Side A: `brisola_mobile storage <folder>` started as a process of its own
// (DataBuildRuns.h), its application folder one of app/ whose configuration
// names the backend ("server_domain") and trusts its authority
// ("certificate_authority_file"). Side B: the stock download's gateway
// calls (the per-category calls for every main category the backend names,
// once the main categories have come), then the pictures the run fetches
// (main categories, languages, retailer logos, skins). Both sides are timed
// in wall time (side A is another process), interleaved in this process,
// and the ratio A / B reported as min and median, with each side's CPU time
// beside it. The output also says how many product and price-break rows the
// run left in its database, so a run that does not (yet) fetch the
// catalogue is seen as such.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "DataBuildRuns.h"
#include "PairedRuns.h"
#include "ScaledDemoCatalogue.h"
#include "mobile/service/remote/vo/TransferClasses.h"
#include "platform/net/amf/AmfEnvelope.h"
#include "platform/net/amf/ClassAliasRegistry.h"

namespace {

namespace fs = std::filesystem;
using platform::Value;
using Clock = std::chrono::steady_clock;

constexpr int kUserGroup = 4711;
constexpr const char* kPlatform = "MobileAndroid";
constexpr const char* kVersion = "2.4.0";
constexpr const char* kService = "com.corvane.quenlow.MobileService.";

double nsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
}

// ---- side A: the application's data-build run ----------------------------

class StorageSide {
public:
    explicit StorageSide(const bench_catalogue::ScaledBackend& backend) {
        backend.backend().writeAppFolder(appFolder(), fs::path(BRISOLA_SOURCE_DIR) / "app");
    }

    // One whole run in a fresh folder; wall time in ns.
    double run() {
        last_ = bench_data_build::runStorage(appFolder());
        cpuMs_.push_back(last_.process.cpuMs);
        return last_.process.endMs * 1e6;
    }
    const bench_data_build::StorageRun& last() const { return last_; }
    // The CPU time (user and system, all threads) of every run so far.
    const std::vector<double>& cpuMs() const { return cpuMs_; }

private:
    fs::path appFolder() const { return folder_ / "app"; }

    test_support::ScopedTempFolder folder_{"brisola-bench-app"};
    bench_data_build::StorageRun last_;
    std::vector<double> cpuMs_;
};

// ---- side B: the same calls with libcurl, rows inserted raw ---------------


// Exchanges over libcurl's multi interface, at most `places` at a time: the
// application sends its backend calls through four request places and
// fetches pictures three at a time, so the floor does the same. Each answer
// is handed to its callback as it ends, on this thread, and a callback may
// add further exchanges (the per-category calls follow the main categories).
class ParallelFetcher {
public:
    ParallelFetcher(const fs::path& authority, int places)
        : multi_(curl_multi_init()), authority_(authority), places_(places) {
        amfHeaders_ = curl_slist_append(nullptr, "Content-Type: application/x-amf");
        curl_multi_setopt(multi_, CURLMOPT_MAX_HOST_CONNECTIONS, static_cast<long>(places));
    }
    ~ParallelFetcher() {
        for (auto& t : running_) {
            curl_multi_remove_handle(multi_, t.first);
            curl_easy_cleanup(t.first);
        }
        for (CURL* idle : idle_) curl_easy_cleanup(idle);
        curl_slist_free_all(amfHeaders_);
        curl_multi_cleanup(multi_);
    }
    ParallelFetcher(const ParallelFetcher&) = delete;
    ParallelFetcher& operator=(const ParallelFetcher&) = delete;

    using Done = std::function<void(std::string&&)>;
    void post(std::string url, std::vector<std::uint8_t> body, Done done) {
        waiting_.push_back({std::move(url), std::move(body), true, std::move(done), {}});
    }
    void get(std::string url, Done done) { waiting_.push_back({std::move(url), {}, false, std::move(done), {}}); }

    // Runs until every exchange, those added meanwhile too, has ended.
    void run() {
        for (;;) {
            while (running_.size() < static_cast<std::size_t>(places_) && !waiting_.empty()) start();
            if (running_.empty()) return;
            int active = 0;
            curl_multi_perform(multi_, &active);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                finish(msg->easy_handle, msg->data.result);
            }
            if (active > 0) curl_multi_poll(multi_, nullptr, 0, 100, nullptr);
        }
    }

private:
    struct Exchange {
        std::string url;
        std::vector<std::uint8_t> body;
        bool post = false;
        Done done;
        std::string answer;
    };

    static size_t append(char* data, size_t size, size_t count, void* out) {
        static_cast<std::string*>(out)->append(data, size * count);
        return size * count;
    }

    void start() {
        auto exchange = std::make_unique<Exchange>(std::move(waiting_.front()));
        waiting_.pop_front();
        CURL* easy = idle_.empty() ? curl_easy_init() : idle_.back();
        if (!idle_.empty()) idle_.pop_back();
        curl_easy_reset(easy);
        curl_easy_setopt(easy, CURLOPT_URL, exchange->url.c_str());
        curl_easy_setopt(easy, CURLOPT_CAINFO, authority_.c_str());
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, append);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &exchange->answer);
        if (exchange->post) {
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            curl_easy_setopt(easy, CURLOPT_HTTPHEADER, amfHeaders_);
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, exchange->body.data());
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(exchange->body.size()));
        }
        curl_multi_add_handle(multi_, easy);
        running_.emplace(easy, std::move(exchange));
    }

    void finish(CURL* easy, CURLcode rc) {
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        curl_multi_remove_handle(multi_, easy);
        auto it = running_.find(easy);
        auto exchange = std::move(it->second);
        running_.erase(it);
        idle_.push_back(easy);
        if (rc != CURLE_OK || status != 200)
            throw std::runtime_error(exchange->url + ": " + curl_easy_strerror(rc) + ", HTTP " + std::to_string(status));
        exchange->done(std::move(exchange->answer));
    }

    CURLM* multi_;
    fs::path authority_;
    int places_;
    curl_slist* amfHeaders_ = nullptr;
    std::deque<Exchange> waiting_;
    std::map<CURL*, std::unique_ptr<Exchange>> running_;
    std::vector<CURL*> idle_;
};

std::string sqlName(const std::string& name) {
    std::string out = "\"";
    for (char c : name) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

// Inserts lists of rows into tables made for them, one prepared statement
// per table, inside the caller's transaction.
class RawInserter {
public:
    explicit RawInserter(sqlite3* db) : db_(db) {}

    // Every list of objects in an answer, down to the lists inside its
    // "data" record (the products answer's four lists, the page layouts').
    void insertAnswer(const std::string& name, const Value& body) {
        if (body.isArray()) insertRows(name, body.asArray());
        if (!body.isObject()) return;
        for (const auto& [key, value] : body.asObject()) {
            if (value.isArray()) insertRows(name + "_" + key, value.asArray());
            if (value.isObject() && key == "data")
                for (const auto& [inner, list] : value.asObject())
                    if (list.isArray()) insertRows(name + "_" + inner, list.asArray());
        }
    }
    std::size_t rowsOf(const std::string& table) const {
        auto it = counts_.find(table);
        return it == counts_.end() ? 0 : it->second;
    }

private:
    void insertRows(const std::string& table, const Value::Array& rows) {
        std::vector<std::string> columns;
        std::map<std::string, std::size_t> index;
        for (const auto& row : rows)
            if (row.isObject())
                for (const auto& [key, value] : row.asObject())
                    if (index.emplace(key, columns.size()).second) columns.push_back(key);
        if (columns.empty()) return;
        std::string create = "CREATE TABLE " + sqlName(table) + " (id INTEGER PRIMARY KEY";
        std::string insert = "INSERT INTO " + sqlName(table) + " (";
        std::string marks;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            create += ", " + sqlName(columns[i]);
            insert += (i ? ", " : "") + sqlName(columns[i]);
            marks += i ? ",?" : "?";
        }
        exec(create + ")");
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, (insert + ") VALUES (" + marks + ")").c_str(), -1, &st, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
        for (const auto& row : rows) {
            if (!row.isObject()) continue;
            sqlite3_reset(st);
            sqlite3_clear_bindings(st);
            // Rows of one list mostly share their key order.
            const auto& members = row.asObject();
            for (std::size_t j = 0; j < members.size(); ++j) {
                const std::string& key = members.keyAt(j);
                const std::size_t at = j < columns.size() && columns[j] == key ? j : index[key];
                bind(st, static_cast<int>(at) + 1, members.valueAt(j));
            }
            if (sqlite3_step(st) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db_));
            ++counts_[table];
        }
        sqlite3_finalize(st);
    }
    static void bind(sqlite3_stmt* st, int at, const Value& v) {
        if (v.isInteger()) sqlite3_bind_int64(st, at, v.asInteger());
        else if (v.isBoolean()) sqlite3_bind_int(st, at, v.asBool() ? 1 : 0);
        else if (v.isReal()) sqlite3_bind_double(st, at, v.asDouble());
        else if (v.isText()) sqlite3_bind_text(st, at, v.asText().data(), static_cast<int>(v.asText().size()), SQLITE_TRANSIENT);
        else if (v.isArray() || v.isObject()) {
            const std::string text = v.toJsonText();
            sqlite3_bind_text(st, at, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        } else sqlite3_bind_null(st, at);
    }
    void exec(const std::string& sql) {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            std::string text = error ? error : "sqlite error";
            sqlite3_free(error);
            throw std::runtime_error(text);
        }
    }

    sqlite3* db_;
    std::map<std::string, std::size_t> counts_;
};

Value withPlatform(Value::Array args) {
    args.push_back(kPlatform);
    args.push_back(kVersion);
    return Value(std::move(args));
}

class RawSide {
public:
    RawSide(const bench_catalogue::ScaledBackend& backend) : backend_(backend) {
        mobile::service::remote::vo::registerRemoteVOAliases(aliases_);
    }

    double run() {
        test_support::ScopedTempFolder folder{"brisola-bench-raw"};
        const auto start = Clock::now();
        const double cpuStart = bench::threadCpuNs();
        sqlite3* db = nullptr;
        sqlite3_open((folder / "raw.db").c_str(), &db);
        sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        RawInserter rows(db);
        fetchAll(rows);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        const double ns = nsSince(start);
        cpuNs_ = bench::threadCpuNs() - cpuStart;
        products_ = rows.rowsOf("getProducts_D_data");
        priceBreaks_ = 0;
        for (const auto& code : codes_) {
            if (code != "D") products_ += rows.rowsOf("getProducts_" + code + "_data");
            priceBreaks_ += rows.rowsOf("getProductPrices_" + code + "_data");
        }
        return ns;
    }
    std::size_t products() const { return products_; }
    std::size_t priceBreaks() const { return priceBreaks_; }
    int calls() const { return calls_; }
    // Of the last run: the CPU time of this thread, and decoding's part of it.
    double cpuNs() const { return cpuNs_; }
    double decodeNs() const { return decodeNs_; }

private:
    // One gateway call through the fetcher; its decoded body goes to `then`.
    void call(ParallelFetcher& fetch, const std::string& method, Value args, std::function<void(const Value&)> then) {
        platform::AmfEnvelope request;
        request.messages.push_back({kService + method, "/1", std::move(args)});
        fetch.post(backend_.gatewayUrl(), platform::encodeAmfEnvelope(request),
                   [this, method, then = std::move(then)](std::string&& answer) {
                       ++calls_;
                       const double start = bench::threadCpuNs();
                       auto envelope = platform::decodeAmfEnvelope(
                           std::span(reinterpret_cast<const std::uint8_t*>(answer.data()), answer.size()), aliases_);
                       decodeNs_ += bench::threadCpuNs() - start;
                       const auto& message = envelope.messages.at(0);
                       if (message.target.find("/onResult") == std::string::npos)
                           throw std::runtime_error(method + " answered a fault: " + message.body.toJsonText());
                       then(message.body);
                   });
    }

    static std::string imageAddress(const std::string& head, const Value& row, const char* id, const char* ext) {
        return head + std::to_string(row[id].asInteger()) + "." + row[ext].asText();
    }

    void fetchAll(RawInserter& rows) {
        calls_ = 0;
        decodeNs_ = 0;
        codes_.clear();
        const Value g(kUserGroup);
        Value maincats, languages, assets, skins;
        {
            // The backend calls, four at a time; the per-category ones once the
            // main categories have come, as the application sends them.
            ParallelFetcher gateway(backend_.backend().authorityFile(), 4);
            auto plain = [&](const std::string& method, Value args, Value* keep = nullptr) {
                call(gateway, method, std::move(args), [&rows, method, keep](const Value& body) {
                    rows.insertAnswer(method, body);
                    if (keep) *keep = body;
                });
            };
            plain("getAppSettings", withPlatform({g}));
            plain("getLanguages", withPlatform({g}), &languages);
            plain("getCountries", withPlatform({g}));
            plain("getStates", withPlatform({g}));
            call(gateway, "getMaincats", Value::array({g, kPlatform, kVersion, 1}), [&](const Value& body) {
                rows.insertAnswer("getMaincats", body);
                maincats = body;
                for (const auto& m : body["data"].asArray()) codes_.push_back(m["maincat"].asText());
                for (auto code = codes_.rbegin(); code != codes_.rend(); ++code) {
                    const std::string c = *code;
                    call(gateway, "getProducts", withPlatform({g, c, 200, 260}),
                         [&rows, c](const Value& b) { rows.insertAnswer("getProducts_" + c, b); });
                    call(gateway, "getProductPrices", withPlatform({g, c}),
                         [&rows, c](const Value& b) { rows.insertAnswer("getProductPrices_" + c, b); });
                    call(gateway, "getMainCatGroupLevelProducts", withPlatform({g, c}),
                         [&rows, c](const Value& b) { rows.insertAnswer("getMainCatGroupLevelProducts_" + c, b); });
                }
            });
            plain("getStoreInfo", withPlatform({g}));
            plain("getAllGroupLevels", withPlatform({g}));
            plain("getPaperTypes", withPlatform({g}));
            plain("getLogistics", withPlatform({std::to_string(kUserGroup)}));
            plain("getPromotions", withPlatform({g}));
            plain("getScreenTemplateAssets", withPlatform({g}), &assets);
            plain("getSkins", withPlatform({g}), &skins);
            plain("getTranslation", withPlatform({g, 1}));
            plain("getAllPageLayouts", withPlatform({std::to_string(kUserGroup)}));
            gateway.run();
        }
        // The pictures the run downloads, three at a time: main categories,
        // languages, the retailer's logos and the skins.
        ParallelFetcher pictures(backend_.backend().authorityFile(), 3);
        const std::string head = backend_.backend().url("/quenlowPHP/images/");
        auto fetch = [&](std::string url) { pictures.get(std::move(url), [](std::string&&) {}); };
        for (const auto& m : maincats["data"].asArray()) fetch(imageAddress(head, m, "image_id", "image_ext"));
        for (const auto& l : languages["data"].asArray()) fetch(imageAddress(head, l, "image_id", "image_extension"));
        for (const auto& a : assets["data"].asArray()) fetch(a["url"].asText());
        for (const auto& s : skins["data"].asArray()) fetch(s["file_url"].asText());
        pictures.run();
    }

    const bench_catalogue::ScaledBackend& backend_;
    platform::ClassAliasRegistry aliases_;
    std::vector<std::string> codes_;
    std::size_t products_ = 0, priceBreaks_ = 0;
    int calls_ = 0;
    double cpuNs_ = 0, decodeNs_ = 0;
};

void BM_DataBuildRunAgainstCurlAndRawSqlite(benchmark::State& state) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    bench_catalogue::ScaledBackend backend;
    StorageSide storage(backend);
    RawSide raw(backend);
    for (auto _ : state) {
        const auto result = bench::runPaired([&] { return raw.run(); }, [&] { return storage.run(); },
                                             static_cast<int>(state.range(0)));
        std::printf("curl + raw SQLite: %d gateway calls, %zu product rows, %zu price-break rows; "
                    "min %.0f ms, median %.0f ms\n",
                    raw.calls(), raw.products(), raw.priceBreaks(), result.base.min / 1e6, result.base.median / 1e6);
        std::printf("  of its last repetition: %.0f ms of CPU time in this thread, %.0f ms of it decoding answers\n",
                    raw.cpuNs() / 1e6, raw.decodeNs() / 1e6);
        const auto& last = storage.last();
        std::printf("storage run: exit status %d, its database holds %s product rows and %s price-break rows "
                    "(the backend serves %d and %d); min %.0f ms, median %.0f ms\n",
                    last.process.status, bench_data_build::rowsText(last.rows.products).c_str(), bench_data_build::rowsText(last.rows.priceBreaks).c_str(),
                    bench_catalogue::kProducts, bench_catalogue::kPriceBreaks, result.subject.min / 1e6,
                    result.subject.median / 1e6);
        std::printf("  its last start-up phase: %s\n", last.lastPhase.c_str());
        if (last.process.status != 0) std::printf("storage run's last output:\n%s\n", last.outputTail().c_str());
        if (last.rows.products < bench_catalogue::kProducts || last.rows.priceBreaks < bench_catalogue::kPriceBreaks)
            std::printf("  NOTE: the run did not store the whole catalogue, so the ratio below does not compare "
                        "like with like\n");
        bench::report(state, result, "data-build run / curl + raw SQLite, four calls at once (wall time)",
                      "at most 1.3");
        std::printf("  the run's CPU time (user + system, all threads): min %.0f ms, median %.0f ms\n",
                    bench_stats::minimum(storage.cpuMs()), bench_stats::median(storage.cpuMs()));
        state.counters["run_products"] = static_cast<double>(last.rows.products);
        state.counters["run_price_breaks"] = static_cast<double>(last.rows.priceBreaks);
    }
    curl_global_cleanup();
}

}  // namespace

BENCHMARK(BM_DataBuildRunAgainstCurlAndRawSqlite)->Arg(7)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
