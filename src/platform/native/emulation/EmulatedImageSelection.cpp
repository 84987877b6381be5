// The native photo grid of the emulated phone ("ImageSelection"): the
// context answers every call of the application's grid facade over a
// PhotoGridModel and draws it with a PhotoGridView on the stage's overlay,
// in the frame createView gives, shown while setVisibility says so. Device
// albums come from the photo library by themselves; online albums arrive as
// lists of image records, their missing records and thumbnails through the
// statuses that ask the application for them.
#include <memory>

#include "platform/core/Diagnostics.h"
#include "platform/native/emulation/EmulatedContexts.h"
#include "platform/native/emulation/PhotoGridView.h"
#include "platform/native/emulation/PhotoLibrary.h"

namespace platform {

namespace {

PhotoGridFrame frameOf(const Value& c) {
    PhotoGridFrame f;
    auto num = [&](const char* key, double fallback) {
        Value v = c.get(key);
        return v.isNumber() ? v.toNumber() : fallback;
    };
    f.x = num("x", 0);
    f.y = num("y", 0);
    f.width = num("width", 0);
    f.height = num("height", 0);
    f.offsetX = num("offsetX", 0);
    f.offsetY = num("offsetY", 0);
    f.margin = num("margin", 0);
    f.spacing = num("imagesSpacing", 0);
    f.perRow = static_cast<int>(num("imagesPerRow", 3));
    f.thumbSize = static_cast<int>(num("thumbSize", 100));
    f.placeholder = static_cast<uint32_t>(num("thumbnailBackground", 0x666666));
    f.marksShown = static_cast<int>(num("selectionMode", 0)) != PhotoGridModel::MODE_SINGLE_IMAGE;
    return f;
}

class ImageSelectionContext final : public NativeContextBase {
public:
    ImageSelectionContext(const EmulatedDeviceOptions& options, std::weak_ptr<Stage> stage)
        : NativeContextBase("ImageSelection"), library_(options), stage_(std::move(stage)),
          model_([this](const std::string& type, const Value& data) { postStatus(type, data); }) {}

protected:
    NativeValue invoke(const std::string& fn, const NativeArgs& args) override {
        Value answer;
        if (!viewCall(fn, args) && !selectionCall(fn, args, answer) && !albumCall(fn, args, answer) && fn != "init")
            warn("ImageSelection", "unknown function " + fn);
        if (view_) view_->refresh();
        return answer;
    }
    void release() override { view_.reset(); }

private:
    bool viewCall(const std::string& fn, const NativeArgs& args) {
        if (fn == "createView") {
            Value config = arg(args, 0);
            model_.setMode(config.get("selectionMode").toInt());
            model_.setSelectionAllowed(!config.get("disableSelection").toBoolean());
            view_.reset();
            view_ = std::make_unique<PhotoGridView>(model_, stage_, frameOf(config));
        } else if (fn == "disposeView") {
            view_.reset();
        } else if (fn == "setVisibility") {
            if (view_) view_->setVisible(argBool(args, 0, true));
        } else {
            return false;
        }
        return true;
    }

    bool albumCall(const std::string& fn, const NativeArgs& args, Value& answer) {
        if (fn == "displayDeviceAlbum") {
            showDeviceAlbum(argText(args, 0));
        } else if (fn == "displayOnlineAlbum") {
            model_.showOnlineAlbum(argText(args, 0), arg(args, 1));
            reload();
        } else if (fn == "cancelDisplay") {
            model_.clearAlbum();
            reload();
        } else if (fn == "showSelectedImages" || fn == "hideSelectedImages") {
            bool before = model_.showingSelections();
            model_.showSelections(fn == "showSelectedImages");
            if (before != model_.showingSelections()) reload();
        } else if (fn == "updateImageAt") {
            model_.updateAt(argInt(args, 0, -1), arg(args, 1));
        } else if (fn == "setImageThumbnail") {
            model_.setThumbnail(argText(args, 0), argText(args, 1), argText(args, 2));
        } else if (fn == "getImageAt") {
            int i = argInt(args, 0, -1);
            auto data = i < 0 ? std::nullopt : model_.handOut(static_cast<size_t>(i));
            if (data) answer = data->toJsonText();
        } else if (fn == "isImageSelected") {
            int i = argInt(args, 0, -1);
            answer = i >= 0 && model_.isMarked(static_cast<size_t>(i));
        } else {
            return false;
        }
        return true;
    }

    bool selectionCall(const std::string& fn, const NativeArgs& args, Value& answer) {
        if (fn == "setSelectionAllowed") {
            model_.setSelectionAllowed(argBool(args, 0, true));
        } else if (fn == "selectAllImages") {
            model_.selectAll(argInt(args, 0));
        } else if (fn == "cancelSelectAll") {
            model_.cancelSelectAll();
        } else if (fn == "getNewSelectedImages") {
            answer = model_.takeNewSelected();
        } else if (fn == "getSelectionsFromOtherAlbums") {
            answer = model_.selectionsFromOtherAlbums();
        } else if (fn == "deselectAllImages") {
            model_.deselectAll(argBool(args, 0));
        } else if (fn == "deselectImages") {
            model_.deselect(arg(args, 0));
        } else if (fn == "commitSelections") {
            model_.commit();
        } else if (fn == "clearUncommittedSelections") {
            model_.clearUncommitted();
        } else if (fn == "toggleImageAt") {
            int i = argInt(args, 0, -1);
            if (i >= 0) model_.tapMark(static_cast<size_t>(i));
        } else if (fn == "finishPreviewing") {
            // The marks the preview changed are drawn below.
        } else {
            return false;
        }
        return true;
    }

    void showDeviceAlbum(const std::string& albumId) {
        std::vector<GridItem> items;
        int index = 0;
        for (auto& photo : library_.photosOf(albumId)) {
            GridItem item;
            item.key = library_.nativeUrlOf(photo);
            item.album = albumId;
            item.file = photo.string();
            item.index = index++;
            item.creationDate = PhotoLibrary::creationDate(photo);
            items.push_back(std::move(item));
        }
        model_.showDeviceAlbum(albumId, std::move(items));
        reload();
    }

    void reload() {
        if (view_) view_->reload();
    }

    PhotoLibrary library_;
    std::weak_ptr<Stage> stage_;
    PhotoGridModel model_;
    std::unique_ptr<PhotoGridView> view_;
};

}  // namespace

std::shared_ptr<NativeContextBase> makeEmulatedImageSelection(const EmulatedDeviceOptions& options,
                                                              std::weak_ptr<Stage> stage) {
    return std::make_shared<ImageSelectionContext>(options, std::move(stage));
}

}  // namespace platform
