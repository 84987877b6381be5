/*
 * Turns the results of the translator and of the download queue into the types the stock commands
 * expect. A conversion unpacks one backend answer into the translator's input and hands the
 * products back as plain records through the callback. A retailer asset's download goes to the
 * queue, whose two ending events are announced again as the commands' own event class.
 */
#include "mobile/controller/startup/ServiceAdapters.h"

#include "mobile/controller/stock/build/DownloadEvents.h"
#include "mobile/model/domain/Product.h"
#include "platform/core/FrameLoop.h"
#include "platform/framework/Injector.h"
#include "mobile/service/stock/translator/ProductAndObjectsToProductsTask.h"

namespace mobile::controller::startup {

using namespace service::stock::translator;

void TranslatorProductConversion::convertProductAndObjectsToDomainObjects(const platform::Value& all,
                                                                          RecordsCallback done) {
    // A code that is not text, such as a number or null, becomes an empty string; the other four
    // parts go on unchecked.
    ProductAndObjects response{all["maincatCode"].isText() ? all["maincatCode"].toString() : std::string(),
                               all["products"], all["objs"], all["additionalObjs"], all["prodAddOns"]};
    // The callback is captured by value, so it does not depend on this call still running when the
    // products arrive.
    translator_->convertProductAndObjectsToDomainObjects(std::move(response), [done](ProductList products) {
        Records records(products.begin(), products.end());
        if (done) done(std::move(records));
    });
}

namespace {

// Keeps the queue's notifier and the relaying subscriptions as long as the
// asset commands hold this one.
class RelayedDownload : public stock::FileDownloadNotifier {
public:
    explicit RelayedDownload(std::shared_ptr<stock::build::FileDownloadNotifier> source) : source_(std::move(source)) {
        using stock::build::FileDownloadEvent;
        for (const char* type : {FileDownloadEvent::FILE_DOWNLOADED, FileDownloadEvent::FILE_DOWNLOAD_FAILED})
            relays_.push_back(source_->subscribe(type, [this](platform::Event& e) {
                // The cast holds only while the source sends these two types as FileDownloadEvent
                // objects. The type string passes on unchanged, and an absent error becomes empty
                // text.
                const auto& ended = static_cast<const FileDownloadEvent&>(e);
                dispatchEvent(std::make_shared<stock::FileDownloadEvent>(ended.type(), ended.remoteUrl, ended.localUrl,
                                                                         ended.error.value_or("")));
            }));
    }

private:
    std::shared_ptr<stock::build::FileDownloadNotifier> source_;
    // Declared after the source, so the subscriptions are destroyed before the notifier they were
    // made on is released.
    std::vector<platform::Subscription> relays_;
};

}  // namespace

RetailerAssetDownloads::RetailerAssetDownloads(platform::Injector& injector)
    : queue_(injector.get<stock::build::ImageMaster>()), resolver_(injector.get<util::AssetResolver>()) {}

std::shared_ptr<stock::FileDownloadNotifier> RetailerAssetDownloads::downloadRetailerAsset(
    const model::domain::RetailerAsset& asset) {
    const auto file = resolver_->getLocalRetailerAssetFile(asset);
    if (!asset.remoteUrl || asset.remoteUrl->empty() || !file) {
        // Nothing to fetch: a download that fails at once, as the queue's would.
        auto failed = std::make_shared<stock::FileDownloadNotifier>();
        // Posted rather than dispatched here, so the caller can subscribe to the returned notifier
        // first. The closure holds the notifier and its own copy of the address, as the asset is
        // only a reference.
        platform::FrameLoop::main().post([failed, url = asset.remoteUrl.value_or("")] {
            failed->dispatchEvent(std::make_shared<stock::FileDownloadEvent>(
                stock::FileDownloadEvent::FILE_DOWNLOAD_FAILED, url, "", "no address or file"));
        });
        return failed;
    }
    return std::make_shared<RelayedDownload>(queue_->download(*asset.remoteUrl, *file, false));
}

}  // namespace mobile::controller::startup
