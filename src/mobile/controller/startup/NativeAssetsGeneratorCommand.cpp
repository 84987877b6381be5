#include "mobile/controller/startup/NativeAssetsGeneratorCommand.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "common/util/io/FileUtil.h"
#include "common/util/logging/Log.h"
#include "mobile/ane/NativeAssetLibrary.h"
#include "platform/core/FrameLoop.h"
#include "platform/display/BitmapData.h"
#include "platform/display/ImageCodec.h"
#include "ui/UIEngine.h"

namespace mobile::controller::startup {

using common::util::io::FileUtil;
using common::util::logging::Log;

namespace {
constexpr const char* kNativeAssetsGeneratorCommandTag = "NativeAssetsGeneratorCommand";
// Every image already there: the run still completes a moment later, as it
// would after a write.
constexpr double COMPLETION_DELAY_SECONDS = 0.1;

// The delay in frames of the loop's current rate. Counted in frames rather
// than clock time so that a headless run, whose frames take no time, gets
// there after as many frames as a window would.
int completionDelayFrames() {
    return std::max(1, static_cast<int>(std::ceil(COMPLETION_DELAY_SECONDS * platform::FrameLoop::main().frameRate())));
}
}  // namespace

void NativeAssetsGeneratorCommand::generateAsset(const ::ui::view::ViewPtr& view, const std::string& assetId,
                                                 bool disposeView, bool force) {
    if (!isDetained()) detain();
    const std::string file = mobile::ane::NativeAssetLibrary::getPathForAsset(assetId);
    if (!FileUtil::fileAtNativePathExists(file) || force) {
        if (completionCall_) {
            completionCall_->kill();
            completionCall_.reset();
        }
        ++pendingWrites_;
        if (!render(view, file)) writeDone(file, false);
    } else if (pendingWrites_ == 0 && !completionCall_) {
        scheduleCompletion();
    }
    if (disposeView && view) view->dispose();
}

bool NativeAssetsGeneratorCommand::render(const ::ui::view::ViewPtr& view, const std::string& file) {
    auto display = ::ui::UIEngine::sharedEngine().displayFromView(view);
    const int width = display ? static_cast<int>(std::ceil(display->width())) : 0;
    const int height = display ? static_cast<int>(std::ceil(display->height())) : 0;
    if (width <= 0 || height <= 0) {
        Log::e("Nothing to draw for " + std::filesystem::path(file).filename().string(), kNativeAssetsGeneratorCommandTag);
        return false;
    }
    platform::BitmapData bitmap(width, height, true, 0x00000000);
    bitmap.draw(*display, std::nullopt, std::nullopt, platform::BlendMode::Normal, std::nullopt, false,
                platform::StageQuality::High);
    std::vector<uint8_t> png = platform::ImageCodec::encodePNG(bitmap);
    bitmap.dispose();
    if (png.empty()) return false;
    auto alive = life_.tracker();
    FileUtil::writeBytes(file, png, true, [this, alive, file](bool ok) {
        if (!alive.expired()) writeDone(file, ok);
    });
    return true;
}

void NativeAssetsGeneratorCommand::writeDone(const std::string& file, bool ok) {
    if (!ok) Log::e("Cannot write " + std::filesystem::path(file).filename().string(), kNativeAssetsGeneratorCommandTag);
    if (--pendingWrites_ > 0) return;
    // A write may report back inside generateAsset(); completing on the next
    // turn lets the rest of the run add its own writes first.
    platform::FrameLoop::main().post(life_.tracker(), [this] { complete(); });
}

void NativeAssetsGeneratorCommand::scheduleCompletion() {
    auto alive = life_.tracker();
    completionCall_ = platform::Tween::delayedCall(
        completionDelayFrames(),
        [this, alive] {
            if (alive.expired()) return;
            completionCall_.reset();
            complete();
        },
        {}, true);
}

void NativeAssetsGeneratorCommand::complete() {
    if (completed_ || pendingWrites_ > 0 || completionCall_) return;
    completed_ = true;
    onAssetsGenerated();
    release();
}

}  // namespace mobile::controller::startup
