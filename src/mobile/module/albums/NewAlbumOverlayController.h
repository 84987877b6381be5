#pragma once

#include <memory>
#include <vector>

#include "mobile/ui/controller/OverlayViewController.h"
#include "mobile/ui/controls/Button.h"
#include "mobile/ui/input/Form.h"
#include "mobile/ui/input/TextInputField.h"
#include "platform/core/EventDispatcher.h"
#include "ui/view/LinearContainer.h"

namespace mobile::ui::dialogues {
class CommunicationProxy;
}
namespace mobile::ui::view {
class ClassRegistry;
}

namespace mobile::module::albums {

// The new-album dialogue's content (layout "NewAlbumOverlay"): the title
// "newAlbumScreen", the message "messAlbumName", the name field and the
// cancel and create buttons.
class NewAlbumOverlay : public ::ui::view::LinearContainer {
public:
    using LinearContainer::LinearContainer;

    std::shared_ptr<mobile::ui::input::TextInputField> albumNameInput;
    mobile::ui::controls::ButtonPtr cancelButton;
    mobile::ui::controls::ButtonPtr createButton;
};

// Creates an online album of the account. Create checks the name (not blank:
// else "formErrorAlbumName" under the field until it changes) and sends it as
// typed ("newAlbumFormSubmission") under the wait panel "savingYourAlbum".
// The backend's "createAlbumResponse" closes the dialogue with
// "albumCreatedMessage", or asks "savingYourAlbumFailed" whether to try
// again (Yes sends again, No closes; the name stays in the field). Cancel
// closes. The dialogue keeps itself while it is shown.
class NewAlbumOverlayController : public mobile::ui::controller::OverlayViewController {
public:
    explicit NewAlbumOverlayController(platform::Injector& injector);

    const std::shared_ptr<NewAlbumOverlay>& content() const { return content_; }

protected:
    ::ui::view::ViewPtr loadView() override;
    void enableController() override;
    void viewBecameActive() override;
    void viewBecameInactive() override;
    void viewWillBeRemoved(const ::ui::view::AdapterItem& data) override;

private:
    void submit();
    void answered(platform::Event& event);

    std::shared_ptr<mobile::ui::dialogues::CommunicationProxy> proxy_;
    std::shared_ptr<NewAlbumOverlay> content_;
    std::shared_ptr<mobile::ui::input::Form> form_ = std::make_shared<mobile::ui::input::Form>();
    std::vector<platform::ScopedConnection> clicks_;
    platform::Subscription answers_;
    std::shared_ptr<ViewController> self_;
    bool waiting_ = false;
};

void defineAlbumsViews(mobile::ui::view::ClassRegistry& registry);

}  // namespace mobile::module::albums
