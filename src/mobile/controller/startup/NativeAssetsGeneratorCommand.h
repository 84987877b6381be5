#pragma once

#include <string>

#include "platform/core/Lifetime.h"
#include "platform/framework/Command.h"
#include "platform/tween/Tween.h"
#include "ui/view/View.h"

namespace mobile::controller::startup {

// The base of commands that render views into PNG files for the native side.
//
//   generateAsset(view->tickBox, NativeAssetLibrary::CHECKBOX_NORMAL, false);
//   generateAsset(view->tickBox, NativeAssetLibrary::CHECKBOX_SELECTED);
//
// The file of an asset is the native-asset library's path for its id
// (NativeAssetLibrary::setAssetsFolder must come first). A file that exists is
// kept unless `force` is set; otherwise the view is rendered on its own
// (measured within the root's size) into a transparent bitmap of its size
// and the PNG written in the background, a failed write leaving no file.
//
// onAssetsGenerated() is called exactly once per command, never inside a
// generateAsset() call: when the last write has reported back (successful or
// not), or 0.1 second after the run (in frames of the loop's rate) when every
// file was already there. The
// command holds itself until then; a context torn down meanwhile hears nothing.
class NativeAssetsGeneratorCommand : public platform::Command {
protected:
    void generateAsset(const ::ui::view::ViewPtr& view, const std::string& assetId, bool disposeView = true,
                       bool force = false);
    // Every image of the run is in place; nothing in the base.
    virtual void onAssetsGenerated() {}

private:
    bool render(const ::ui::view::ViewPtr& view, const std::string& file);
    void writeDone(const std::string& file, bool ok);
    void scheduleCompletion();
    void complete();

    int pendingWrites_ = 0;
    platform::TweenPtr completionCall_;
    bool completed_ = false;
    // Last: callbacks bound to it go quiet before the fields above are gone.
    platform::Lifetime life_;
};

}  // namespace mobile::controller::startup
