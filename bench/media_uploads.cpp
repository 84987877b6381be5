// 50 photos of about 3 MB from the emulated Android phone's photo library
// uploaded through the upload service's "online" queue to signed storage
// addresses of the demo backend (one at a time, as the service sends them,
// each photo sent as the library holds it: only iOS resizes first), against
// the floor of the same work with libcurl: the same batches of signed
// addresses asked for over the same REST route (10, then 5 at a time), then
// each file sent with a PUT, one after the other, over the same HTTPS. Wall
// time, sides interleaved, the ratio service / curl as min and median.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "MediaBench.h"
#include "PairedRuns.h"
#include "demo/BackendProcess.h"
#include "mobile/ane/CorvaneExtension.h"
#include "mobile/ane/ExtensionConfig.h"
#include "mobile/ane/ImageAssistant.h"
#include "mobile/ane/net/FTPClient.h"
#include "mobile/service/local/StorageInFolder.h"
#include "mobile/service/media/FakeAccount.h"
#include "mobile/service/media/album/IAsyncAlbumImageSource.h"
#include "mobile/service/media/upload/ImageUploadEvent.h"
#include "mobile/service/media/upload/ImageUploadServiceImpl.h"
#include "mobile/service/media/upload/ImageUploadUrlProvider.h"
#include "mobile/service/remote/ConnectionImpl.h"
#include "mobile/service/remote/SoftwareInfoResolver.h"
#include "mobile/service/remote/vo/TransferClasses.h"
#include "platform/crypto/Encoding.h"
#include "platform/display/ImageCodec.h"
#include "platform/native/emulation/EmulatedDeviceRuntime.h"
#include "platform/net/HttpClient.h"
#include "platform/net/amf/AmfEnvelope.h"
#include "support/ScopedTempFolder.h"
#include "util/system/Platform.h"

namespace {

namespace fs = std::filesystem;
namespace d = mobile::model::domain;
using bench_media::Clock;
using bench_media::Monitor;
using bench_media::nsSince;
using Storage = local_test::StorageInFolder;
using mobile::service::media::ImageUploadEvent;
using mobile::service::media::ImageUploadServiceImpl;
using platform::Value;

// Drives the library, the wait for completions and the averages, so both sides handle the same 50
// files; the report label spells out 50 as text and has to be changed along with it.
constexpr int kPhotos = 50;
// The service asks for 10 addresses while fewer than 5 are left, then for 5
// whenever an upload ends: 10 at first, then 5 at a time.
constexpr size_t kFirstBatch = 10;
// With 50 photos the curl side asks nine times: once for 10 addresses, then eight times for 5 (10
// + 8 * 5 = 50).
constexpr size_t kLaterBatch = 5;
// Both sides sign in to the REST route with this one pair: the service through its RestCredential,
// curl through the Basic header built in request().
constexpr const char* kRestUser = "mobile_app";
constexpr const char* kRestPassword = "R5342@mojv8Q";

// Reports the software as resolved and valid from the start, and load() and checkVersion() do
// nothing, so the connection gets its answer here without any lookup.
struct Software : mobile::service::remote::SoftwareInfoResolver {
    bool isSoftwareResolved() const override { return true; }
    bool isSoftwareValid() const override { return true; }
    void load() override {}
    void checkVersion() override {}
};

// The addresses are put together from base on each call, so base has to be filled in before the
// first request; ServiceSide does that in its constructor. With base ending in /quenlowPHP/latest,
// RESTfulUrl() gives the same /quenlowPHP/latest/web/app.php path that the curl side writes out
// itself.
struct DemoServer : mobile::service::remote::Server {
    std::string base;
    std::string remotingUrl() const override { return base + "/amfphp_19/gateway.php"; }
    std::string RESTfulUrl() const override { return base + "/web/app.php"; }
    std::string mediaUploadUrl() const override { return base + "/image_utils/save_image.php"; }
};

// Fills the loader's place without loading anything. The callback given to loadAlbumImageAt is
// dropped, so code waiting for it would wait for ever; the bench's photos name a file on disk in
// nativeUrl instead.
struct NoLoader : mobile::service::media::AlbumImageLoader {
    void loadAlbumImageAt(const d::AlbumPtr&, int32_t, Callback) override {}
    void cancelAlbumImageLoad(const d::AlbumPtr&, int32_t, const Callback&) override {}
    void requestAlbumUpdate(int32_t, int32_t) override {}
    void updateAfterAlbumsRefresh() override {}
};

// The photo library: photos of 3000 x 2000 pixels with enough noise that a
// JPEG of quality 92 keeps them at about 3 MB, as a phone's camera would.
std::vector<fs::path> makeLibrary(const fs::path& folder) {
    std::vector<fs::path> files;
    fs::create_directories(folder / "Camera");
    // One generator with a fixed seed runs on through all the photos: the noise differs from photo
    // to photo, yet each start of the bench draws the same sequence.
    std::mt19937 noise(7);
    for (int n = 0; n < kPhotos; ++n) {
        platform::BitmapData pixels(3000, 2000, false, 0xFF000000);
        // Gives each photo its own tint: photo 0 has 0x406080, photo 1 has 0x436587. In later
        // photos the green and blue sums pass 255 and carry into the next channel, which only
        // shifts the tint further.
        const uint32_t base = 0x406080u + static_cast<uint32_t>(n) * 0x030507u;
        for (int y = 0; y < 2000; ++y)
            for (int x = 0; x < 3000; ++x) {
                // v is 0 to 31 and is added to red, green and blue alike, so the noise varies
                // brightness: with v = 31 photo 0's 0x406080 becomes 0x5F7F9F. The mask keeps the
                // sum out of the alpha byte, which is set to 0xFF separately.
                const uint32_t v = noise() & 0x1F;
                pixels.setPixel32(x, y, 0xFF000000u | ((base + v * 0x010101u) & 0xFFFFFFu));
            }
        // The names run from IMG_1000.jpg to IMG_1049.jpg, and the curl side later sends them as
        // fileName. The path is stored before the write, so files.back() below is the file being
        // written.
        files.push_back(folder / "Camera" / ("IMG_" + std::to_string(1000 + n) + ".jpg"));
        if (!platform::ImageCodec::writeJPEG(pixels, files.back().string(), 92))
            throw std::runtime_error("cannot write " + files.back().string());
    }
    return files;
}

// ---- the customer ----------------------------------------------------------

struct Customer {
    int32_t id = 0;
    std::string session;
};

Customer newCustomer(const demo_tests::BackendProcess& backend, platform::HttpClient& http, int serial) {
    platform::AmfEnvelope envelope;
    envelope.messages.push_back(
        {"com.corvane.quenlow.MobileService.addCustomerRecord", "/1",
         Value(Value::Array{4711, 1,
                            Value::object({{"EMAIL", "bench-" + std::to_string(serial) + "@demo.invalid"},
                                           {"PASS_WORD", "Pw-12345"}}),
                            "MobileAndroid", "2.3.0"})});
    const auto bytes = platform::encodeAmfEnvelope(envelope);
    platform::HttpRequest request("POST", backend.url("/quenlowPHP/latest/amfphp_19/gateway.php"));
    request.body.assign(bytes.begin(), bytes.end());
    std::optional<platform::HttpResponse> response;
    // The handler writes into a local by reference, so the function must not return before it has
    // run; the loop below keeps polling the client and turning the frame loop on this thread until
    // then.
    http.send(std::move(request), [&](const platform::HttpResponse& r) { response = r; });
    while (!response) {
        http.waitAndPoll(5);
        platform::FrameLoop::main().turn(false);
    }
    // No class aliases are registered here, as the answer is read by key and not as typed objects.
    platform::ClassAliasRegistry plain;
    auto answer = platform::decodeAmfEnvelope(
        std::span(reinterpret_cast<const std::uint8_t*>(response->body.data()), response->body.size()), plain);
    const Value& customer = answer.messages.at(0).body["customer"];
    Customer c{static_cast<int32_t>(customer["id"].toInt64()), customer["session_id"].toString()};
    // An answer without a usable id ends the bench here, with the whole body in the message,
    // before a run can start for a customer that does not exist.
    if (c.id <= 0) throw std::runtime_error("no customer: " + answer.messages.at(0).body.toJsonText());
    return c;
}

// The uploads the backend stored go after each run (they would fill the disk).
void clearUploads(const demo_tests::BackendProcess& backend) {
    // The error code overloads keep a failed removal from throwing, so cleaning up cannot end the
    // bench. The empty folder is put back at once for the next run.
    std::error_code ec;
    fs::remove_all(backend.stateFolder() / "uploads", ec);
    fs::create_directories(backend.stateFolder() / "uploads", ec);
}

// ---- the upload service ----------------------------------------------------

class ServiceSide {
public:
    // Sets up what all runs of the service share. Only references to backend and files are kept,
    // so both must outlive this object.
    ServiceSide(const demo_tests::BackendProcess& backend, const std::vector<fs::path>& files, const fs::path& library)
        : backend_(backend), files_(files) {
        ::util::system::Platform::simulatePlatform(::util::system::Platform::ANDROID);
        storage_->folder = folder_.path();
        http_.setCaFile(backend.authorityFile());
        mobile::service::remote::vo::registerRemoteVOAliases(aliases_);
        server_->base = backend.url("/quenlowPHP/latest");
        // The connection is handed the bus, client, aliases, server, software and monitor as plain
        // objects out of this class's members. They are declared before connection_, so they exist
        // before it and are destroyed after it.
        connection_ = std::make_shared<mobile::service::remote::ConnectionImpl>(
            mobile::service::remote::ConnectionImpl::Dependencies{
                *bus_, http_, aliases_, *server_, software_, *monitor_,
                mobile::service::remote::RestCredential{kRestUser, kRestPassword}, [] { return false; }});
        platform::EmulatedDeviceOptions device;
        device.platform = "Android";
        device.photoFolder = library.string();
        device.uploadCaFile = backend.authorityFile().string();
        runtime_ = std::make_shared<platform::EmulatedDeviceRuntime>(device);
        // The emulated phone is put in place before the extension is reset and initialised, and
        // the assistant is created last, once the extension is ready.
        scope_ = std::make_unique<platform::ScopedNativeRuntime>(runtime_);
        mobile::ane::CorvaneExtension::resetForTesting();
        mobile::ane::CorvaneExtension::init(mobile::ane::ExtensionConfig{});
        assistant_ = std::make_shared<mobile::ane::ImageAssistant>();
    }
    // Takes things down in the opposite direction: the assistant goes before the extension is
    // reset, and the reset still happens with the emulated runtime in place, because scope_ is
    // destroyed only after this body.
    ~ServiceSide() {
        connection_.reset();
        assistant_.reset();
        mobile::ane::CorvaneExtension::resetForTesting();
    }
    // Lets newCustomer send through the client that already has the backend's authority file set.
    platform::HttpClient& http() { return http_; }

    // Uploads the whole library once for one customer and returns the nanoseconds from queueing to
    // the last completion. The service, account and photo objects are built anew per call and
    // before the clock starts; connection, bus and phone are reused.
    double run(const Customer& customer) {
        auto account = std::make_shared<media_test::FakeAccount>();
        account->who->setRemoteId(customer.id);
        account->session = customer.session;
        // The album id is ten times the customer id, and the curl side builds its address by the
        // same rule: customer 12 uploads to album 120 on both sides.
        account->mobile = std::make_shared<d::Album>(customer.id * 10, std::to_string(customer.id * 10));
        ImageUploadServiceImpl::Collaborators c;
        c.bus = bus_;
        c.customer = account;
        c.guest = std::make_shared<media_test::FakeAccount>();
        c.tempAlbum = [] { return std::make_shared<d::Album>(0, "local_tmp"); };
        // Answers at once with an empty list, so no photo counts as uploaded earlier and all 50
        // are sent.
        c.previousUploads = [](const d::Album&, const std::vector<std::string>&,
                               std::function<void(ImageUploadServiceImpl::Photos)> done) { done({}); };
        c.monitor = monitor_;
        c.setting = [](const std::string&) { return std::optional<std::string>(); };
        c.imageStorageType = [] { return std::string("S3"); };
        c.kioskOrderId = [] { return 0; };
        c.isBYOD = [] { return false; };
        c.isIOS = [] { return false; };
        c.albumImageLoader = std::make_shared<NoLoader>();
        c.imageAssistant = [this] { return assistant_; };
        c.makeNativeUploader = [] { return std::make_shared<mobile::ane::net::ImageUploader>(); };
        c.makeAddressProvider = [this] {
            return std::make_unique<mobile::service::media::ImageUploadUrlProvider>(connection_, server_, storage_);
        };
        ImageUploadServiceImpl service(std::move(c));
        service.createUploadQueue("online", false, true, false, false);
        std::vector<mobile::model::transient::ImageUploadPtr> uploads;
        for (size_t i = 0; i < files_.size(); ++i) {
            auto image = std::make_shared<d::AlbumImage>();
            image->id = static_cast<int32_t>(i + 1);
            image->nativeUrl = files_[i].string();
            image->width = 3000;
            image->height = 2000;
            uploads.push_back(std::make_shared<mobile::model::transient::ImageUpload>(
                image, common::geometry::Dimensions{4000, 4000}, account->mobile));
        }
        int completed = 0;
        std::string failure;
        std::vector<platform::Subscription> subs;
        // The handlers are in place before anything is queued, so no completion can be missed.
        // They refer to the locals above, and subs is declared after those, so it is destroyed
        // first.
        subs.push_back(bus_->subscribe(ImageUploadEvent::IMAGE_UPLOAD_COMPLETE, [&](platform::Event&) { ++completed; }));
        // An incomplete upload counts as a failure too: a run with fewer photos sent would give a
        // time that cannot be compared.
        for (const char* type : {ImageUploadEvent::IMAGE_UPLOAD_FAILURE, ImageUploadEvent::IMAGE_UPLOAD_INCOMPLETE})
            subs.push_back(bus_->subscribe(type, [&](platform::Event& e) {
                failure = static_cast<ImageUploadEvent&>(e).error;
            }));
        const auto start = Clock::now();
        service.queueImageUploads("online", uploads, true);
        // Network and frame loop are both driven from this thread, with a wait of at most about a
        // millisecond asked of the client per round. The loop ends at 50 completions or at the
        // first error text.
        while (completed < kPhotos && failure.empty()) {
            http_.waitAndPoll(1);
            platform::FrameLoop::main().runFrame();
        }
        const double ns = nsSince(start);
        if (!failure.empty()) throw std::runtime_error("an upload failed: " + failure);
        return ns;
    }

private:
    const demo_tests::BackendProcess& backend_;
    const std::vector<fs::path>& files_;
    test_support::ScopedTempFolder folder_{"brisola-bench-uploads"};
    std::shared_ptr<Storage> storage_ = std::make_shared<Storage>();
    platform::HttpClient http_;
    std::shared_ptr<platform::EventDispatcher> bus_ = std::make_shared<platform::EventDispatcher>();
    platform::ClassAliasRegistry aliases_;
    std::shared_ptr<DemoServer> server_ = std::make_shared<DemoServer>();
    Software software_;
    std::shared_ptr<Monitor> monitor_ = std::make_shared<Monitor>();
    std::shared_ptr<mobile::service::remote::ConnectionImpl> connection_;
    std::shared_ptr<platform::EmulatedDeviceRuntime> runtime_;
    std::unique_ptr<platform::ScopedNativeRuntime> scope_;
    std::shared_ptr<mobile::ane::ImageAssistant> assistant_;
};

// ---- the floor: curl, one file after the other --------------------------------

size_t appendBody(char* data, size_t size, size_t count, void* out) {
    // libcurl takes a return value other than size * count as a write error and aborts the
    // transfer, so the full count is returned.
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

// Sends everything through one easy handle. curl_easy_reset clears the options but keeps open
// connections, so later requests to the same host can reuse them, while each request has to set
// all its options again, the authority file included.
class CurlSide {
public:
    CurlSide(const demo_tests::BackendProcess& backend, const std::vector<fs::path>& files)
        : backend_(backend), files_(files), easy_(curl_easy_init()) {
        curl_easy_setopt(easy_, CURLOPT_CAINFO, backend.authorityFile().c_str());
    }
    ~CurlSide() { curl_easy_cleanup(easy_); }

    double run(const Customer& customer) {
        const auto start = Clock::now();
        // Asks for a batch of addresses, sends its files, then moves on: the ranges are 0 to 9, 10
        // to 14, 15 to 19 and so on up to 45 to 49. The address requests are part of the measured
        // time.
        for (size_t first = 0; first < files_.size();) {
            const size_t end = std::min(files_.size(), first + (first == 0 ? kFirstBatch : kLaterBatch));
            nlohmann::json batch = nlohmann::json::array();
            for (size_t i = first; i < end; ++i)
                batch.push_back({{"uuid", "u-" + std::to_string(i)}, {"fileName", files_[i].filename().string()}});
            const auto answer = nlohmann::json::parse(
                request("POST",
                        backend_.url("/quenlowPHP/latest/web/app.php/" + std::to_string(customer.id) + "/album/" +
                                     std::to_string(customer.id * 10) + "/signed_urls"),
                        batch.dump(), true));
            // The answer is looked up by the uuid sent with each file, so the order in which the
            // backend lists the images does not matter.
            for (size_t i = first; i < end; ++i)
                put(answer["data"]["images"]["u-" + std::to_string(i)]["signedUrl"].get<std::string>(), files_[i]);
            first = end;
        }
        return nsSince(start);
    }

private:
    std::string request(const std::string& method, const std::string& url, const std::string& body, bool rest) {
        std::string answer;
        curl_easy_reset(easy_);
        curl_easy_setopt(easy_, CURLOPT_CAINFO, backend_.authorityFile().c_str());
        curl_easy_setopt(easy_, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy_, CURLOPT_CUSTOMREQUEST, method.c_str());
        // libcurl does not copy the body given this way; it stays valid because the caller's
        // string lives until curl_easy_perform returns.
        curl_easy_setopt(easy_, CURLOPT_POSTFIELDS, body.c_str());
        curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
        curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, appendBody);
        curl_easy_setopt(easy_, CURLOPT_WRITEDATA, &answer);
        curl_slist* headers = nullptr;
        if (rest) {
            headers = curl_slist_append(headers, "Content-Type: application/json");
            // curl_slist_append copies the text, so the temporary string may go right after the
            // call. The list itself is used during the transfer and is freed only after it.
            headers = curl_slist_append(
                headers, ("Authorization: Basic " +
                          platform::base64Encode(std::string(kRestUser) + ":" + kRestPassword)).c_str());
        }
        curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headers);
        const CURLcode rc = curl_easy_perform(easy_);
        curl_slist_free_all(headers);
        long status = 0;
        curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
        if (rc != CURLE_OK || status != 200) throw std::runtime_error("curl " + method + " failed: " + answer);
        return answer;
    }
    // Streams the file from disk through libcurl's default reader, fread. The upload option turns
    // the request into a PUT, and the size set below lets curl announce the length up front.
    void put(const std::string& url, const fs::path& file) {
        FILE* in = std::fopen(file.c_str(), "rb");
        std::string answer;
        curl_easy_reset(easy_);
        curl_easy_setopt(easy_, CURLOPT_CAINFO, backend_.authorityFile().c_str());
        curl_easy_setopt(easy_, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy_, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(easy_, CURLOPT_READDATA, in);
        curl_easy_setopt(easy_, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(fs::file_size(file)));
        curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, appendBody);
        curl_easy_setopt(easy_, CURLOPT_WRITEDATA, &answer);
        curl_slist* headers = curl_slist_append(nullptr, "Content-Type: image/jpeg");
        curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headers);
        const CURLcode rc = curl_easy_perform(easy_);
        curl_slist_free_all(headers);
        std::fclose(in);
        long status = 0;
        curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
        if (rc != CURLE_OK || status != 200) throw std::runtime_error("curl PUT failed: " + answer);
    }

    const demo_tests::BackendProcess& backend_;
    const std::vector<fs::path>& files_;
    CURL* easy_;
};

void BM_MediaUploads(benchmark::State& state) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    demo_tests::BackendProcess backend;
    test_support::ScopedTempFolder library{"brisola-bench-library"};
    const auto files = makeLibrary(library.path());
    uint64_t bytes = 0;
    for (const auto& f : files) bytes += fs::file_size(f);
    // Declared after the backend, the library folder and the file list it refers to, so it is
    // destroyed before them.
    ServiceSide service(backend, files, library.path());
    CurlSide curl(backend, files);
    int serial = 0;
    // Every run sends to a new customer's album, so each photo gets new addresses.
    auto fresh = [&] { return newCustomer(backend, service.http(), ++serial); };
    for (auto _ : state) {
        auto result = bench::runPaired(
            [&] {
                // fresh() runs before run() starts its clock, and the clearing comes after the
                // time is taken, so neither registration nor clean-up counts. The service side
                // does the same.
                const double ns = curl.run(fresh());
                clearUploads(backend);
                return ns;
            },
            [&] {
                const double ns = service.run(fresh());
                clearUploads(backend);
                return ns;
            },
            7);
        bench::report(state, result, "50 photos to signed addresses: upload service / curl one by one (wall time)",
                      "<= 1.5");
        // Average size in MiB: 157,286,400 bytes over 50 photos would show as 3.0.
        state.counters["photo_mb"] = static_cast<double>(bytes) / kPhotos / (1024 * 1024);
        std::printf("  %.2f MB a photo; service %.2f s, curl %.2f s (medians)\n",
                    static_cast<double>(bytes) / kPhotos / (1024 * 1024), result.subject.median / 1e9,
                    result.base.median / 1e9);
        std::fflush(stdout);
    }
}
// One iteration holds all the paired runs; the time the library prints for it also covers
// registration and clean-up, so the result to read is the ratio from bench::report.
BENCHMARK(BM_MediaUploads)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
