/*
 * Answers picture and download requests by looking for a file on disk first and queueing a task
 * only when there is none. Requests become loader tasks that pass through share(), where an equal
 * task already queued is reused with one more hold, and callers get its notifier to listen to. The
 * getSource overloads wrap either a finished file or such a notifier in a pooled image source,
 * whose recycle callback gives the hold back through release(). Callbacks that can outlive the
 * provider test the lifetime token before they touch it.
 */
#include "mobile/service/media/ImageMasterImpl.h"

#include "common/util/io/FileUtil.h"
#include "common/util/logging/Log.h"
#include "mobile/ane/ImageAssistant.h"
#include "mobile/controller/asset/GraphicAssetsManager.h"
#include "mobile/controller/asset/GraphicLibrary.h"
#include "mobile/model/Stock.h"
#include "mobile/model/domain/AlbumImage.h"
#include "mobile/model/domain/IDomainObjectWithImageInfo.h"
#include "mobile/model/domain/RetailerAsset.h"
#include "mobile/model/transient/ImageSizes.h"
#include "mobile/service/media/ImageSources.h"
#include "mobile/service/media/MediaServices.h"
#include "mobile/service/media/download/AlbumImageDownloader.h"
#include "mobile/service/media/download/DeviceImageLoader.h"
#include "mobile/service/media/download/FileDownloader.h"
#include "mobile/service/media/download/ImageDownloadRequest.h"
#include "mobile/service/remote/ConnectionMonitor.h"
#include "mobile/ui/DownloadEvents.h"
#include "mobile/util/AssetResolver.h"
#include "mobile/util/FileCacheUtil.h"
#include "platform/framework/Injector.h"
#include "platform/net/HttpClient.h"
#include "ui/UIEngine.h"
#include "util/memory/ObjectPool.h"

namespace mobile::service::media {

namespace d = model::domain;
using common::util::io::FileUtil;
using common::util::logging::Log;
using ::util::memory::ObjectPool;

namespace {

// The error_code overload makes a failed look-up count as "not there" instead of throwing. A
// folder of that name also gives false.
bool fileExists(const std::filesystem::path& file) {
    std::error_code ec;
    return !file.empty() && std::filesystem::is_regular_file(file, ec);
}

}  // namespace

// Wraps the given processor in a function, the form Collaborators wants. A null one makes that
// function return null, and assistant() then creates its own. The client is kept by reference, so
// it must outlive the provider.
ImageMasterImpl::ImageMasterImpl(std::shared_ptr<util::AssetResolver> resolver, platform::HttpClient& http,
                                 std::shared_ptr<ane::ImageAssistant> imageAssistant,
                                 std::shared_ptr<util::FileCacheUtil> cache, std::shared_ptr<model::Stock> stock)
    : ImageMasterImpl(Collaborators{.resolver = std::move(resolver),
                                    .monitor = alwaysReachable(),
                                    .cache = std::move(cache),
                                    .imageAssistant = [imageAssistant] { return imageAssistant; },
                                    .stock = std::move(stock),
                                    .graphics = nullptr,
                                    .http = &http}) {}

// http_ is chosen from c_, not from the parameter, which has been moved from by then. This relies
// on c_ being declared before http_ in the class.
ImageMasterImpl::ImageMasterImpl(Collaborators collaborators)
    : c_(std::move(collaborators)), http_(c_.http ? *c_.http : platform::HttpClient::shared()) {
    auto& engine = ::ui::UIEngine::sharedEngine();
    // Takes over the current state before listening for changes, so the queues begin paused when
    // an operation is already running.
    setPaused(engine.isRunningExpensiveOps());
    expensiveOps_ = engine.expensiveOpsChanged().connect(life_.tracker(), [this](bool busy) { setPaused(busy); });
}

// The fields are filled by position and must follow the order in Collaborators. The processor is
// looked up only when assistant() first needs it, through a reference to the injector, so the
// injector must still exist at that moment.
ImageMasterImpl::ImageMasterImpl(platform::Injector& injector)
    : ImageMasterImpl(Collaborators{
          injector.get<util::AssetResolver>(),
          connectionMonitorOf(injector),
          injector.tryGet<util::FileCacheUtil>(),
          [&injector]() { return injector.tryGet<ane::ImageAssistant>(); }, injector.tryGet<model::Stock>(),
          injector.tryGet<controller::asset::GraphicAssetsManager>(),
          nullptr}) {}  // the shared client

// Expires the token while the queues still exist. A remote source recycled from here on goes back
// to its pool without calling release() on a provider that is going away.
ImageMasterImpl::~ImageMasterImpl() { life_.expire(); }

void ImageMasterImpl::setPaused(bool paused) {
    downloads_.setPaused(paused);
    devices_.setPaused(paused);
}

size_t ImageMasterImpl::queuedDownloads() const {
    size_t waiting = 0;
    // Counts tasks that someone still holds and that are not running. With five tasks, three of
    // them running and one of the other two without holders, the result is 1.
    for (const auto& task : downloads_.tasks())
        if (downloads_.retainCount(*task) > 0 &&
            std::find(downloads_.runningTasks().begin(), downloads_.runningTasks().end(), task) ==
                downloads_.runningTasks().end())
            ++waiting;
    return waiting;
}

// Settled once, on the first device photo request: the collaborator's processor if it gives one,
// otherwise a new one. The choice is kept, so the collaborator is not asked again and later device
// loaders get the same object.
std::shared_ptr<ane::ImageAssistant> ImageMasterImpl::assistant() {
    if (!assistant_ && c_.imageAssistant) assistant_ = c_.imageAssistant();
    if (!assistant_) assistant_ = std::make_shared<ane::ImageAssistant>();
    return assistant_;
}

// The new task serves as the search key, so it must be fully set up before it comes here. When an
// equal one is found the new task is dropped unused. Callers cast the result statically to their
// own loader type, which holds only while tasks of different types never count as equal, and
// downloads_ carries two types.
std::shared_ptr<util::queue::IQueueTask> ImageMasterImpl::share(util::queue::Queue& queue,
                                                                std::shared_ptr<util::queue::IQueueTask> task,
                                                                bool albumImage) {
    if (auto found = queue.retainEquivalentTask(*task)) {
        if (albumImage) Log::v("Returning already queued task", TAG);
        return found;
    }
    queue.add(task);
    return task;
}

// --- file requests

std::shared_ptr<ui::FileDownloadNotifier> ImageMasterImpl::downloadStockMedia(const d::IDomainObjectWithImageInfo& item,
                                                                              bool trackProgress) {
    auto file = c_.resolver->getLocalStockItemFile(&item);
    auto url = c_.resolver->getRemoteUrlForStockItem(item);
    // Both a target file and an address are needed. The null returned otherwise becomes the error
    // graphic when it reaches remoteSource().
    if (!file || !url) return nullptr;
    return downloadRemoteAsset(*url, *file, true, trackProgress);
}

std::shared_ptr<ui::FileDownloadNotifier> ImageMasterImpl::downloadRetailerAsset(const d::RetailerAsset& asset) {
    auto file = c_.resolver->getLocalRetailerAssetFile(asset);
    // Stops only an absent address. One that is present but empty is refused by
    // downloadRemoteAsset().
    if (!file || !asset.remoteUrl) return nullptr;
    return downloadRemoteAsset(*asset.remoteUrl, *file, true, false);
}

std::shared_ptr<ui::FileDownloadNotifier> ImageMasterImpl::downloadRemoteAsset(const std::string& url,
                                                                               const std::filesystem::path& localFile,
                                                                               bool isMedia, bool trackProgress) {
    if (url.empty() || localFile.empty()) return nullptr;
    auto fresh = std::make_shared<FileDownloader>(c_.monitor, c_.cache, url, localFile, isMedia, http_);
    fresh->setOwner(life_.tracker());
    auto task = std::static_pointer_cast<FileDownloader>(share(downloads_, fresh, false));
    // Switched on for the shared task, not for the new one: if an equal download was queued
    // without progress, this caller still gets it, and so does everyone else holding that task. A
    // later request without progress does not switch it off.
    if (trackProgress) task->enableProgressTrancking();
    return task->notifier();
}

// --- album images

std::shared_ptr<ui::AlbumImageDownloadNotifier> ImageMasterImpl::remoteAlbumImage(
    const d::AlbumImagePtr& image, const std::function<void(ImageDownloadRequestImpl&)>& setup) {
    auto request = std::make_shared<ImageDownloadRequestImpl>(image, c_.resolver);
    // The variant is settled by name or by box before share() compares the task with those queued.
    // The callback runs here and is not kept, so callers may capture their arguments by reference.
    setup(*request);
    auto fresh = std::make_shared<AlbumImageDownloader>(c_.monitor, c_.cache, request, http_);
    // The loader is handed out as its own notifier. release() reaches the queue entry by asking
    // the notifier for its task, so the link must be set for a cancel to have an effect.
    fresh->setTask(fresh);
    fresh->setOwner(life_.tracker());
    return std::static_pointer_cast<AlbumImageDownloader>(share(downloads_, fresh, true));
}

std::shared_ptr<ui::AlbumImageDownloadNotifier> ImageMasterImpl::deviceAlbumImage(const d::AlbumImagePtr& image,
                                                                                   d::AlbumImageSizePtr size) {
    auto fresh = std::make_shared<DeviceImageLoader>(assistant(), c_.cache, image, std::move(size));
    fresh->setTask(fresh);
    fresh->setOwner(life_.tracker());
    // Tasks of this type belong in devices_, and release() picks the queue by the same type.
    // Another kind of device task would have to be added there too.
    return std::static_pointer_cast<DeviceImageLoader>(share(devices_, fresh, true));
}

std::shared_ptr<ui::AlbumImageDownloadNotifier> ImageMasterImpl::downloadAlbumImageSize(const d::AlbumImagePtr& image,
                                                                                        const std::string& sizeName) {
    if (!image) return nullptr;
    if (image->isRemoteImage())
        return remoteAlbumImage(image, [&](ImageDownloadRequestImpl& r) { r.setupForName(sizeName); });
    // For a device photo the variant is looked up right away, while a remote photo leaves the
    // choice to its download request.
    return deviceAlbumImage(image, image->getSizeByName(sizeName));
}

std::shared_ptr<ui::AlbumImageDownloadNotifier> ImageMasterImpl::downloadAlbumImage(const d::AlbumImagePtr& image,
                                                                                    int width, int height,
                                                                                    const std::string& tactic) {
    if (!image) return nullptr;
    if (image->isRemoteImage())
        return remoteAlbumImage(image, [&](ImageDownloadRequestImpl& r) { r.setupForSize(width, height, tactic); });
    return deviceAlbumImage(image, image->getSize(width, height, tactic));
}

// Gives back one hold only, so an equal request made elsewhere keeps its download.
void ImageMasterImpl::cancelQueued(const std::shared_ptr<ui::FileDownloadNotifier>& notifier) { release(notifier); }

void ImageMasterImpl::cancelQueued(const std::shared_ptr<ui::AlbumImageDownloadNotifier>& notifier) {
    release(notifier);
}

// A null notifier, or one without a task, is ignored. The task's type tells which queue it was
// added to.
void ImageMasterImpl::release(const std::shared_ptr<ui::DownloadNotifier>& notifier) {
    auto task = notifier ? notifier->task() : nullptr;
    if (!task) return;
    if (std::dynamic_pointer_cast<DeviceImageLoader>(task)) devices_.remove(task);
    else downloads_.remove(task);
}

// --- image sources

::ui::view::ImageSourcePtr ImageMasterImpl::localSource(const std::filesystem::path& file, const std::string& ownFile) {
    auto source = ObjectPool::take<ImageSourceLocal>();
    // getSource() passes a photo's nativeUrl as ownFile. The comparison is on the exact path text,
    // so both must be spelled alike to match.
    if (c_.cache && !FileUtil::isInApplicationDirectory(file) && file.string() != ownFile) c_.cache->update(file);
    // Captures nothing of the provider, so the source can be recycled after the provider is gone.
    source->setLocalUrl(file.string(), [](const std::shared_ptr<ImageSourceLocal>& s) { ObjectPool::put(s); });
    return source;
}

::ui::view::ImageSourcePtr ImageMasterImpl::remoteSource(const std::shared_ptr<ui::DownloadNotifier>& notifier,
                                                         bool albumImage) {
    // A file named but not fetchable (no address) shows the error graphic.
    if (!notifier) return ::ui::view::ImageSource::ErrorSource();
    auto source = ObjectPool::take<ImageSourceRemote>();
    auto alive = life_.tracker();
    // The source may outlive the provider, so the token is tested before `this` is used. Returning
    // the source to the pool needs no provider and happens in either case. A notifier passed along
    // gives back the hold its request took.
    auto recycle = [this, alive](const std::shared_ptr<ImageSourceRemote>& s,
                                 const std::shared_ptr<ui::DownloadNotifier>& waitedOn) {
        ObjectPool::put(s);
        if (waitedOn && !alive.expired()) release(waitedOn);
    };
    // Photo and file notifiers announce their outcome under different event names, so the flag
    // must match the kind of notifier.
    if (albumImage)
        source->setNotifier(notifier, ui::AlbumImageEvent::ALBUM_IMAGE_MEDIA_DOWNLOADED,
                            ui::AlbumImageEvent::ALBUM_IMAGE_MEDIA_DOWNLOAD_FAILED, recycle);
    else
        source->setNotifier(notifier, ui::FileDownloadEvent::FILE_DOWNLOADED, ui::FileDownloadEvent::FILE_DOWNLOAD_FAILED,
                            recycle);
    return source;
}

::ui::view::ImageSourcePtr ImageMasterImpl::getSource(const std::shared_ptr<const d::AlbumImage>& constImage, int width,
                                                      int height) {
    if (!constImage) return ::ui::view::ImageSource::ErrorSource();
    // The photo builds its sizes on first use and keeps their local copies;
    // the caller's view of it does not change.
    auto image = std::const_pointer_cast<d::AlbumImage>(constImage);
    // One missing side replaces both: 0 by 500 becomes small by small, not a box 500 high.
    if (width == 0 || height == 0) width = height = model::transient::OnlineSizes::small;
    auto size = image->getSize(width, height, d::AlbumImageSize::TACTIC_CLOSEST);
    // A recorded local copy counts only while its file is still on disk. If it has been removed,
    // the photo is requested again.
    if (size && size->getLocalUrl() && fileExists(*size->getLocalUrl()))
        return localSource(*size->getLocalUrl(), image->nativeUrl);
    return remoteSource(downloadAlbumImage(image, width, height, d::AlbumImageSize::TACTIC_CLOSEST), true);
}

::ui::view::ImageSourcePtr ImageMasterImpl::getSource(const d::IDomainObjectWithImageUrl& object, int width, int height) {
    const std::string url = object.getImageUrl(width, height);
    // An empty address is passed as no value. Should the resolver still name a file that is not on
    // disk, downloadRemoteAsset() refuses the empty address and the error graphic is shown.
    auto file = c_.resolver->getFileForStoringRemoteAsset(url.empty() ? std::nullopt : std::optional<std::string_view>(url),
                                                           object.getSubdirectory());
    if (!file) return nullptr;
    if (fileExists(*file)) return localSource(*file);
    return remoteSource(downloadRemoteAsset(url, *file, true), false);
}

::ui::view::ImageSourcePtr ImageMasterImpl::getSource(const d::IDomainObjectWithImageInfo& item) {
    auto file = c_.resolver->getLocalStockItemFile(&item);
    // Null means the item names no file at all, which callers can tell apart from the error
    // graphic for a file that cannot be fetched.
    if (!file) return nullptr;
    if (fileExists(*file)) return localSource(*file);
    return remoteSource(downloadStockMedia(item, false), false);
}

::ui::view::ImageSourcePtr ImageMasterImpl::getSource(const d::RetailerAsset& asset) {
    auto file = c_.resolver->getLocalRetailerAssetFile(asset);
    if (!file) return nullptr;
    if (fileExists(*file)) return localSource(*file);
    return remoteSource(downloadRetailerAsset(asset), false);
}

::ui::view::ImageSourcePtr ImageMasterImpl::getAssetSource(const std::string& assetName) {
    auto asset = c_.stock ? c_.stock->getAsset(assetName) : nullptr;
    // Null for a missing stock and for an unknown name alike, and also when the asset has no local
    // target.
    return asset ? getSource(*asset) : nullptr;
}

platform::DisplayObjectPtr ImageMasterImpl::getEmbeddedImage(const std::string& name) {
    if (!c_.graphics) return nullptr;
    return c_.graphics->graphicLibrary().getGraphic(name);
}

}  // namespace mobile::service::media
