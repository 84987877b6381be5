// The data-build run against the demo backend serving a catalogue of 20,000
// products and 100,000 price breaks (ScaledDemoCatalogue.h), against the
// floor of the same work: the same backend calls made with libcurl (same
// HTTPS, same certificate authority) and every row of their answers inserted
// raw into SQLite with prepared statements in one transaction.
//
// Side A: `brisola_mobile storage <folder>` started as a process of its own,
// its application folder a copy of app/ whose configuration names the
// backend ("server_domain") and trusts its authority
// ("certificate_authority_file"). Side B: the stock download's gateway
// calls in a row (the per-category calls for every main category the
// backend names), then the pictures the run fetches (main categories,
// languages, retailer logos, skins). Both sides are timed in wall time
// (side A is another process), interleaved in this process, and the ratio
// A / B reported as min and median. The output also says how many product
// and price-break rows the run left in its database, so a run that does not
// (yet) fetch the catalogue is seen as such.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <fcntl.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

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

// A copy of app/ whose configuration points at the backend.
void writeApplicationFolder(const fs::path& folder, const bench_catalogue::ScaledBackend& backend) {
    fs::copy(fs::path(BRISOLA_SOURCE_DIR) / "app", folder, fs::copy_options::recursive);
    const fs::path config = folder / "config" / "brisola_mobile.properties";
    std::ifstream in(config);
    std::string kept, line;
    while (std::getline(in, line))
        if (line.rfind("server_domain=", 0) != 0 && line.rfind("certificate_authority_file=", 0) != 0 &&
            line.rfind("user_group_id=", 0) != 0)
            kept += line + "\n";
    in.close();
    std::ofstream out(config, std::ios::trunc);
    out << kept << "server_domain=" << backend.host() << "\n"
        << "certificate_authority_file=" << backend.backend().authorityFile().string() << "\n"
        << "user_group_id=" << kUserGroup << "\n";
}

struct StoredRows {
    long long products = -1;  // -1: no such table
    long long priceBreaks = -1;
};

long long countRows(sqlite3* db, const char* table) {
    sqlite3_stmt* st = nullptr;
    const std::string sql = std::string("SELECT COUNT(*) FROM \"") + table + "\"";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) return -1;
    long long n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
    sqlite3_finalize(st);
    return n;
}

StoredRows storedRows(const fs::path& database) {
    StoredRows rows;
    if (!fs::exists(database)) return rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        rows.products = countRows(db, "Product");
        rows.priceBreaks = countRows(db, "ProductPriceBreak");
    }
    sqlite3_close(db);
    return rows;
}

struct StorageRun {
    int exitStatus = -1;
    StoredRows rows;
    std::string lastPhase;  // the last start-up phase the run logged
    std::string errTail;
};

class StorageSide {
public:
    explicit StorageSide(const bench_catalogue::ScaledBackend& backend) {
        writeApplicationFolder(appFolder(), backend);
    }

    // One whole run in a fresh folder; wall time in ns.
    double run() {
        test_support::ScopedTempFolder runFolder{"brisola-bench-storage"};
        const fs::path out = runFolder / "out";
        std::vector<std::string> args{BRISOLA_MOBILE_PROGRAM, "--app-dir", appFolder().string()};
        for (const char* option : {"--storage-dir", "--cache-dir", "--documents-dir", "--temp-dir"}) {
            args.push_back(option);
            args.push_back((runFolder / (option + 2)).string());
        }
        args.push_back("storage");
        args.push_back(out.string());
        // The run's home and XDG folders are its own, never the real home.
        std::vector<std::string> env{"HOME=" + (runFolder / "home").string(),
                                     "XDG_DATA_HOME=" + (runFolder / "home/data").string(),
                                     "XDG_CACHE_HOME=" + (runFolder / "home/cache").string(),
                                     "XDG_CONFIG_HOME=" + (runFolder / "home/config").string(), "LANG=C.UTF-8"};
        if (const char* path = std::getenv("PATH")) env.push_back(std::string("PATH=") + path);
        fs::create_directories(runFolder / "home");
        const fs::path log = runFolder / "run.log";

        const auto start = Clock::now();
        const int status = spawnAndWait(args, env, log);
        const double ns = nsSince(start);

        last_.exitStatus = status;
        last_.rows = storedRows(out / "brisola_database_cache.db");
        last_.lastPhase = lastPhase(log);
        last_.errTail = tail(log);
        return ns;
    }
    const StorageRun& last() const { return last_; }

private:
    fs::path appFolder() const { return folder_ / "app"; }

    static int spawnAndWait(std::vector<std::string>& args, std::vector<std::string>& env, const fs::path& log) {
        std::vector<char*> argv, envp;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        pid_t pid = -1;
        const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0) throw std::runtime_error("cannot start brisola_mobile");
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    static std::string lastPhase(const fs::path& file) {
        std::ifstream in(file);
        std::string line, phase;
        const std::string mark = ":startup INFO] ";
        while (std::getline(in, line))
            if (auto at = line.find(mark); at != std::string::npos) phase = line.substr(at + mark.size());
        return phase;
    }

    static std::string tail(const fs::path& file) {
        std::ifstream in(file);
        std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return all.size() > 600 ? all.substr(all.size() - 600) : all;
    }

    test_support::ScopedTempFolder folder_{"brisola-bench-app"};
    StorageRun last_;
};

// ---- side B: the same calls with libcurl, rows inserted raw ---------------

size_t appendBody(char* data, size_t size, size_t count, void* out) {
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

class CurlSession {
public:
    explicit CurlSession(const fs::path& authority) : easy_(curl_easy_init()) {
        if (!easy_) throw std::runtime_error("curl_easy_init failed");
        curl_easy_setopt(easy_, CURLOPT_CAINFO, authority.c_str());
        curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, appendBody);
        curl_easy_setopt(easy_, CURLOPT_ACCEPT_ENCODING, "");
        amfHeaders_ = curl_slist_append(nullptr, "Content-Type: application/x-amf");
    }
    ~CurlSession() {
        curl_slist_free_all(amfHeaders_);
        curl_easy_cleanup(easy_);
    }
    CurlSession(const CurlSession&) = delete;
    CurlSession& operator=(const CurlSession&) = delete;

    std::string post(const std::string& url, const std::vector<std::uint8_t>& body) {
        curl_easy_setopt(easy_, CURLOPT_HTTPGET, 0L);
        curl_easy_setopt(easy_, CURLOPT_POST, 1L);
        curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, amfHeaders_);
        curl_easy_setopt(easy_, CURLOPT_POSTFIELDS, body.data());
        curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
        return perform(url);
    }
    std::string get(const std::string& url) {
        curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, nullptr);
        curl_easy_setopt(easy_, CURLOPT_HTTPGET, 1L);
        return perform(url);
    }

private:
    std::string perform(const std::string& url) {
        std::string out;
        curl_easy_setopt(easy_, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy_, CURLOPT_WRITEDATA, &out);
        const CURLcode rc = curl_easy_perform(easy_);
        long status = 0;
        curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
        if (rc != CURLE_OK || status != 200)
            throw std::runtime_error(url + ": " + curl_easy_strerror(rc) + ", HTTP " + std::to_string(status));
        return out;
    }

    CURL* easy_;
    curl_slist* amfHeaders_ = nullptr;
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
            const auto& entries = row.asObject().entries();
            for (std::size_t j = 0; j < entries.size(); ++j) {
                const auto& [key, value] = entries[j];
                const std::size_t at = j < columns.size() && columns[j] == key ? j : index[key];
                bind(st, static_cast<int>(at) + 1, value);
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
        CurlSession curl(backend_.backend().authorityFile());
        sqlite3* db = nullptr;
        sqlite3_open((folder / "raw.db").c_str(), &db);
        sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        RawInserter rows(db);
        fetchAll(curl, rows);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        const double ns = nsSince(start);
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
    // Of the last run: waiting for the gateway's answers, and decoding them.
    double fetchNs() const { return fetchNs_; }
    double decodeNs() const { return decodeNs_; }

private:
    Value call(CurlSession& curl, const std::string& method, Value args) {
        platform::AmfEnvelope request;
        request.messages.push_back({kService + method, "/1", std::move(args)});
        auto start = Clock::now();
        const std::string answer = curl.post(backend_.gatewayUrl(), platform::encodeAmfEnvelope(request));
        ++calls_;
        fetchNs_ += nsSince(start);
        start = Clock::now();
        auto envelope = platform::decodeAmfEnvelope(
            std::span(reinterpret_cast<const std::uint8_t*>(answer.data()), answer.size()), aliases_);
        const auto& message = envelope.messages.at(0);
        if (message.target.find("/onResult") == std::string::npos)
            throw std::runtime_error(method + " answered a fault: " + message.body.toJsonText());
        decodeNs_ += nsSince(start);
        return message.body;
    }

    static std::string imageAddress(const std::string& head, const Value& row, const char* id, const char* ext) {
        return head + std::to_string(row[id].asInteger()) + "." + row[ext].asText();
    }

    void fetchAll(CurlSession& curl, RawInserter& rows) {
        calls_ = 0;
        fetchNs_ = decodeNs_ = 0;
        const Value g(kUserGroup);
        auto plain = [&](const std::string& method, Value args) {
            Value body = call(curl, method, std::move(args));
            rows.insertAnswer(method, body);
            return body;
        };
        plain("getAppSettings", withPlatform({g}));
        const Value languages = plain("getLanguages", withPlatform({g}));
        plain("getCountries", withPlatform({g}));
        plain("getStates", withPlatform({g}));
        const Value maincats = plain("getMaincats", Value::array({g, kPlatform, kVersion, 1}));
        plain("getStoreInfo", withPlatform({g}));
        plain("getAllGroupLevels", withPlatform({g}));
        plain("getPaperTypes", withPlatform({g}));
        plain("getLogistics", withPlatform({std::to_string(kUserGroup)}));
        plain("getPromotions", withPlatform({g}));
        const Value assets = plain("getScreenTemplateAssets", withPlatform({g}));
        const Value skins = plain("getSkins", withPlatform({g}));
        plain("getTranslation", withPlatform({g, 1}));
        plain("getAllPageLayouts", withPlatform({std::to_string(kUserGroup)}));
        codes_.clear();
        for (const auto& m : maincats["data"].asArray()) codes_.push_back(m["maincat"].asText());
        for (const auto& code : codes_) {
            rows.insertAnswer("getMainCatGroupLevelProducts_" + code,
                              call(curl, "getMainCatGroupLevelProducts", withPlatform({g, code})));
            rows.insertAnswer("getProducts_" + code, call(curl, "getProducts", withPlatform({g, code, 200, 260})));
            rows.insertAnswer("getProductPrices_" + code, call(curl, "getProductPrices", withPlatform({g, code})));
        }
        // The pictures the run downloads: main categories, languages, the
        // retailer's logos and the skins.
        const std::string head = backend_.backend().url("/quenlowPHP/images/");
        for (const auto& m : maincats["data"].asArray()) curl.get(imageAddress(head, m, "image_id", "image_ext"));
        for (const auto& l : languages["data"].asArray()) curl.get(imageAddress(head, l, "image_id", "image_extension"));
        for (const auto& a : assets["data"].asArray()) curl.get(a["url"].asText());
        for (const auto& s : skins["data"].asArray()) curl.get(s["file_url"].asText());
    }

    const bench_catalogue::ScaledBackend& backend_;
    platform::ClassAliasRegistry aliases_;
    std::vector<std::string> codes_;
    std::size_t products_ = 0, priceBreaks_ = 0;
    int calls_ = 0;
    double fetchNs_ = 0, decodeNs_ = 0;
};

std::string rowsText(long long n) { return n < 0 ? std::string("no table") : std::to_string(n); }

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
        std::printf("  of its last repetition: %.0f ms waiting for gateway answers, %.0f ms decoding them\n",
                    raw.fetchNs() / 1e6, raw.decodeNs() / 1e6);
        const auto& last = storage.last();
        std::printf("storage run: exit status %d, its database holds %s product rows and %s price-break rows "
                    "(the backend serves %d and %d); min %.0f ms, median %.0f ms\n",
                    last.exitStatus, rowsText(last.rows.products).c_str(), rowsText(last.rows.priceBreaks).c_str(),
                    bench_catalogue::kProducts, bench_catalogue::kPriceBreaks, result.subject.min / 1e6,
                    result.subject.median / 1e6);
        std::printf("  its last start-up phase: %s\n", last.lastPhase.c_str());
        if (last.exitStatus != 0) std::printf("storage run's last output:\n%s\n", last.errTail.c_str());
        if (last.rows.products < bench_catalogue::kProducts || last.rows.priceBreaks < bench_catalogue::kPriceBreaks)
            std::printf("  NOTE: the run did not store the whole catalogue, so the ratio below does not compare "
                        "like with like\n");
        bench::report(state, result, "data-build run / curl + raw SQLite (wall time)", "at most 2");
        state.counters["run_products"] = static_cast<double>(last.rows.products);
        state.counters["run_price_breaks"] = static_cast<double>(last.rows.priceBreaks);
    }
    curl_global_cleanup();
}

}  // namespace

BENCHMARK(BM_DataBuildRunAgainstCurlAndRawSqlite)->Arg(7)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
