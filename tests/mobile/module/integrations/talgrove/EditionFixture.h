#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "support/ReviewPicture.h"
#include "mobile/controller/navDef/FlowFixture.h"
#include "mobile/module/integrations/talgrove/EditionApp.h"
#include "mobile/module/integrations/talgrove/DoTalgroveMappingCommand.h"
#include "mobile/module/integrations/talgrove/controller/navDef/TGLoginProcess.h"
#include "mobile/ui/ReviewPictures.h"
#include "platform/display/ImageCodec.h"
#include "ui/controls/TextInput.h"

namespace talgrove_test {

using mobile::module::ui::test::Device;
using mobile::module::ui::test::PHONE;
using mobile::module::ui::test::TABLET;

// Whether a text view under `view` reads `text`.
inline bool textReading(const ::ui::view::ViewPtr& view, const std::string& text) {
    if (auto shown = std::dynamic_pointer_cast<::ui::view::TextView>(view); shown && shown->text() == text) return true;
    if (auto container = std::dynamic_pointer_cast<::ui::view::ViewContainer>(view))
        for (unsigned i = 0; i < container->numChildren(); ++i)
            if (textReading(container->getViewAt(i), text)) return true;
    return false;
}

// A flow that opens the login flow as the edition's cart flow does: with
// the guest choice offered.
class GuestLoginParent : public mobile::controller::navDef::Flow {
public:
    BRISOLA_NAV_CLASS(GuestLoginParent, Flow)
    using Flow::Flow;
    void start() override { pushProcess("LoginProcess"); }

protected:
    void onChildProcessCreated(mobile::module::navigation::NavProcess& process) override {
        if (auto* login = dynamic_cast<mobile::controller::navDef::LoginProcess*>(&process)) login->enableGuestLogin();
    }
};

// The composition of a build bound to the Talgrove retailer (the real module
// lists, the edition switched on by the properties file), on a pinned phone
// or tablet with the application's English texts.
class EditionScreens : public mobile::controller::navDef::test::FlowFixture {
protected:
    void startEdition(const Device& device, std::map<std::string, std::string> settings = {}) {
        edition = std::make_unique<EditionApp>(std::move(settings));
        edition->use();
        start(device);
        // The composition's demo session maps its demo screens after the
        // modules; the edition's screens go over them again, as the
        // account module's screen tests do with theirs.
        mobile::module::integrations::talgrove::mapTGScreens(*injector);
        stockWith({{{"C", "prints_desc", "Prints"}}}, 1);
        mobile::module::navigation::mapProcess<GuestLoginParent>(*injector);
    }
    void TearDown() override {
        FlowFixture::TearDown();
        edition.reset();
    }
    std::shared_ptr<mobile::module::integrations::talgrove::TGLoginProcess> loginFlow() {
        for (const auto& node : manager->stack())
            if (auto login = std::dynamic_pointer_cast<mobile::module::integrations::talgrove::TGLoginProcess>(node->process))
                return login;
        return nullptr;
    }
    template <class S>
    std::shared_ptr<S> topAs() {
        return std::dynamic_pointer_cast<S>(flowTop());
    }
    // Types into a text input as the user does.
    void type(const std::shared_ptr<::ui::controls::TextInput>& input, const std::string& text) {
        ASSERT_TRUE(input);
        input->setText(text);
        input->inputChanged().emit(input.get());
        frames(1);
    }
    // build/review/talgrove/<name>-<device>.png
    platform::BitmapDataPtr review(const std::string& name, const Device& device) {
        settle();
        frames(2);
        auto picture = stage->snapshot();
        std::filesystem::create_directories(reviewDir());
        test_support::writeReviewPicture(*picture, reviewDir() / (name + "-" + device.name + ".png"));
        return picture;
    }
    static std::filesystem::path reviewDir() { return std::filesystem::current_path() / "review" / "talgrove"; }

    std::unique_ptr<EditionApp> edition;
};

}  // namespace talgrove_test
