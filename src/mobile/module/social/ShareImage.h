#pragma once

#include <memory>
#include <string>
#include <vector>

#include "mobile/model/domain/AlbumImage.h"
#include "mobile/ui/controls/Button.h"
#include "mobile/ui/input/TextInputField.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Signal.h"
#include "platform/framework/Command.h"
#include "ui/view/ImageView.h"
#include "ui/view/LinearContainer.h"
#include "ui/view/TextView.h"

namespace platform {
class Injector;
}
namespace mobile::ui {
class ImageMaster;
}
namespace mobile::ui::dialogues {
class AlertDialogue;
class CommunicationProxy;
}
namespace mobile::ui::view {
class ClassRegistry;
class NavigableScreen;
class ViewInflater;
}

namespace mobile::module::social {

class SocialSharingService;

// The share dialogue's view (layout "ShareImageView"): the photo's preview,
// the line naming the Facebook account, the message and the share button;
// on larger screens also the title and the close button (on a phone the
// surrounding screen gives both).
class ShareImageView : public ::ui::view::LinearContainer {
public:
    using LinearContainer::LinearContainer;

    std::shared_ptr<::ui::view::ImageView> imageView;
    std::shared_ptr<::ui::view::TextView> descriptionText;
    std::shared_ptr<mobile::ui::input::TextInputField> messageTextInput;
    mobile::ui::controls::ButtonPtr shareButton;
    mobile::ui::controls::ButtonPtr closeButton;
};

// The share dialogue of one photo: the user types a message and posts the
// photo with it to Facebook.
//
//   share --> open --share button--> posting --ok--> "shareComplete" alert --closed--> closed
//                ^                       |
//                +---- cancel <-- "shareError" question --retry--> posting
//
// On a phone the view sits in a full screen without a navigation bar whose
// back button closes the dialogue; elsewhere the view is the dialogue and
// its close button closes it. The back key does not close it. The message
// takes input only while the dialogue is the active one. Each controller
// serves one dialogue and keeps itself alive while it is open.
class ShareImageViewController : public std::enable_shared_from_this<ShareImageViewController> {
public:
    explicit ShareImageViewController(platform::Injector& injector);
    ~ShareImageViewController();

    void share(const model::domain::AlbumImagePtr& image);
    // Dismisses the dialogue (as its close or back button does).
    void close();

    bool isOpen() const { return static_cast<bool>(dialogue_); }
    const std::shared_ptr<ShareImageView>& view() const { return view_; }
    const std::shared_ptr<mobile::ui::view::NavigableScreen>& frame() const { return frame_; }
    const std::shared_ptr<mobile::ui::dialogues::AlertDialogue>& dialogue() const { return dialogue_; }

private:
    void becameActive();
    void post();
    void closed();

    std::shared_ptr<mobile::ui::ImageMaster> images_;
    std::shared_ptr<SocialSharingService> sharing_;
    std::shared_ptr<mobile::ui::view::ViewInflater> inflater_;
    std::shared_ptr<mobile::ui::dialogues::CommunicationProxy> alerts_;

    model::domain::AlbumImagePtr image_;
    std::shared_ptr<ShareImageView> view_;
    std::shared_ptr<mobile::ui::view::NavigableScreen> frame_;
    std::shared_ptr<mobile::ui::dialogues::AlertDialogue> dialogue_;
    std::shared_ptr<ShareImageViewController> self_;
    bool previewLoaded_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::vector<platform::ScopedConnection> taps_;
};

// "shareAlbumImage": opens the share dialogue for the event's photo once the
// Facebook service may publish. Without that permission it is asked for on
// Facebook's page in the login dialogue (behind the wait panel); a refusal
// asks whether to try again, a login dialogue closed by the user ends the
// flow without a word.
class ShareAlbumImageCommand : public platform::Command {
public:
    void execute() override;

private:
    void enable();
    void answered(bool enabled);
    void open();

    model::domain::AlbumImagePtr image_;
    platform::Lifetime life_;  // the sharing service's and the web view's answers reach only a live command
};

void defineShareViews(mobile::ui::view::ClassRegistry& registry);

}  // namespace mobile::module::social
