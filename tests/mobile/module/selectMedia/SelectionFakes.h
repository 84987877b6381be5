/*
 * Plays the part of a selection destination without commands or a store, keeping its images in a
 * list that selecting and deselecting change directly. A test sets the limits and answers as plain
 * fields, then reads back the batch sizes and the phase endings that were asked for. When hold is
 * set, a batch is kept as a closure, and the test finishes it by calling held itself.
 */
#pragma once

// A selection destination of the tests' own, with the limits a test sets.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "mobile/model/domain/AlbumImage.h"
#include "mobile/module/selectMedia/ISelectMediaDestination.h"

namespace mobile::module::selectMedia::test {

using model::domain::AlbumImage;

// Takes picks in at once (or holds a batch until told), as the selection
// commands would: device photos become device images.
class FakeDestination : public ISelectMediaDestination {
public:
    bool allowSelectAll() const override { return true; }
    bool allowSourceChange() const override { return true; }
    bool showImageSelectGuide() const override { return guide; }
    int minImagesRequired() const override { return min; }
    int maxImagesRequired() const override { return max; }
    std::string description() const override { return "Photo book"; }
    int deviceSelectionLimit() const override { return deviceLimit; }
    // Shares ownership of self_ but points at list, so dropping the last pointer doesn't delete
    // the list. As the method is const, list has to be mutable.
    ImageListPtr getSelectedList() const override { return ImageListPtr(self_, &list); }
    ImageListPtr getTotalSelectedList() const override { return getSelectedList(); }
    int getDeviceImagesCount() const override { return elsewhere; }
    void select(const Picks& images, std::shared_ptr<ISelectionDelegate> delegate) override {
        batches.push_back(images.size());
        // Picks and delegate are captured by value, so a held batch can still run after the
        // caller's arguments are gone.
        held = [this, images, delegate] {
            for (size_t i = 0; i < images.size(); ++i) {
                auto image = images[i].image;
                if (images[i].devicePhoto) {
                    image = std::make_shared<AlbumImage>();
                    image->mediaSource = "device";
                    image->nativeUrl = images[i].devicePhoto->nativeUrl;
                }
                list.add(image);
                // The image is added before the delegate is asked: a no at the second of three
                // picks leaves two in the list and skips the completion.
                if (!delegate->imageSelected(image, static_cast<int>(i + 1), images)) return;
            }
            delegate->imageSelectionComplete();
        };
        // Emptied before the batch runs, so a delegate that selects again from inside its callback
        // can't overwrite the closure being executed.
        if (!hold) std::exchange(held, nullptr)();
    }
    void deselect(const Picks& images, std::shared_ptr<ISelectionDelegate> delegate) override {
        for (const auto& pick : images) {
            auto at = pick.image ? list.indexOf(pick.image) : -1;
            // A device photo is matched by file, because select() put a new AlbumImage in its
            // place. A pick that matches nothing leaves at negative and is skipped.
            for (size_t i = 0; pick.devicePhoto && i < list.length(); ++i)
                if (list.getAt(i)->nativeUrl == pick.devicePhoto->nativeUrl) at = static_cast<decltype(at)>(i);
            if (at < 0) continue;
            // Taken out first, since the delegate is told of it after the list has let it go.
            auto removed = list.getAt(static_cast<size_t>(at));
            list.remove(at);
            if (delegate) delegate->imageDeselected(removed);
        }
    }
    void deselectAll(bool, std::shared_ptr<ISelectionDelegate>) override { list.clear(); }
    void validateImageSelection(std::function<void()> done) override { done(); }
    // A max of 0 means no limit.
    bool hasMaxImagesBeenSelected() override { return max > 0 && static_cast<int>(list.length()) >= max; }
    void startAddingImages(int) override {}
    void finishAddingImages(bool commit) override { phases.push_back(commit ? "committed" : "dropped"); }

    int min = 0, max = 0, deviceLimit = 0, elsewhere = 0;
    std::vector<std::string> phases;
    bool hold = false;
    bool guide = false;
    std::function<void()> held;
    std::vector<size_t> batches;
    mutable ImageList list;

private:
    // Owns nothing: the list lives as long as the destination.
    std::shared_ptr<char> self_ = std::make_shared<char>();
};

}  // namespace mobile::module::selectMedia::test
