#pragma once
// The catalogue's screens as they run in the composition: one screen at a
// time pushed by a flow of the test's own, which configures it when it is
// created and records what it continues with; review pictures under
// build/review/{phone,tablet}/catalogue.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/ReviewPicture.h"
#include "mobile/module/ShellScreens.h"
#include "mobile/module/navigation/NavRegistry.h"
#include "mobile/module/promotion/PromotionCollaborators.h"
#include "mobile/ui/controls/Button.h"

namespace mobile::module::product::test {

// Pushes the screen named `screen` and keeps what it reports.
class ScreenFlow : public navigation::NavProcess {
public:
    BRISOLA_NAV_CLASS(ScreenFlow, NavProcess)
    explicit ScreenFlow(platform::Injector& injector) : NavProcess(injector) {}

    static inline std::string screen;
    static inline std::function<void(navigation::NavViewController&)> configure;
    static inline std::vector<::ui::view::AdapterItem> continued;
    static inline int backs = 0;

    void start() override { push(screen, false); }
    void continueWithData(const navigation::NavData& data) override { continued.push_back(data); }
    void navigateBack() override { ++backs; }

protected:
    void onNavControllerCreated(navigation::NavViewController& controller, bool) override {
        if (configure) configure(controller);
    }
};

class NoPromotions : public promotion::Stock {
public:
    std::optional<std::vector<model::domain::PromotionPtr>> promotions() const override { return std::vector<model::domain::PromotionPtr>(); }
};

// Every catalogue record shows a picture of its own colour.
class CataloguePictures : public shell_test::LocalPictures {
public:
    std::function<std::filesystem::path(uint32_t)> pictureOfColour;
    ::ui::view::ImageSourcePtr getSource(const model::domain::IDomainObjectWithImageInfo& item) override {
        if (auto own = LocalPictures::getSource(item)) return own;
        if (!pictureOfColour) return nullptr;
        static const uint32_t colours[] = {0xFF7FB3D5, 0xFFF5B041, 0xFF82E0AA, 0xFFD7BDE2, 0xFFF1948A};
        const auto index = std::hash<const void*>()(&item) % 5;
        return std::make_shared<::ui::view::ImageSource>(pictureOfColour(colours[index]).string());
    }
};

class CatalogueScreens : public shell_test::ShellScreens {
protected:
    void TearDown() override {
        ScreenFlow::configure = nullptr;
        ScreenFlow::continued.clear();
        ScreenFlow::backs = 0;
        ShellScreens::TearDown();
    }
    // The composition on the device, with the shipped English texts.
    void composeFor(const ui::test::Device& device) {
        compose(device);
        device_ = device.name;
        auto catalogue = std::make_shared<CataloguePictures>();
        catalogue->pictureOfColour = [this](uint32_t argb) {
            char name[16];
            std::snprintf(name, sizeof name, "c%08x", argb);
            return picture(name, argb, 160, 120);
        };
        pictures = catalogue;
        injector->mapValue<mobile::ui::ImageMaster>(pictures);
        for (auto& [key, text] : ui_test::applicationTexts()) texts->texts[key] = text;
        navigation::mapProcess<ScreenFlow>(*injector);
        // Rows ask for their product's automatic promotions: none here.
        injector->mapValue<promotion::Stock>(std::make_shared<NoPromotions>());
    }
    // Opens the screen as the root flow's only screen.
    template <class C>
    std::shared_ptr<C> open(const std::string& name, std::function<void(C&)> configure = {}) {
        ScreenFlow::screen = name;
        ScreenFlow::configure = [configure](navigation::NavViewController& c) {
            if (auto* screen = dynamic_cast<C*>(&c); screen && configure) configure(*screen);
        };
        manager->setCurrentProcess("ScreenFlow", false, true);
        settle();
        return std::dynamic_pointer_cast<C>(manager->topController());
    }
    // The stage as the customer sees it: build/review/<device>/catalogue/<name>.png.
    platform::BitmapDataPtr writeCatalogueReview(const std::string& name, const std::string& area = "catalogue") {
        frames(2);
        auto picture = stage->snapshot();
        auto folder = std::filesystem::current_path() / "review" / device_ / area;
        std::filesystem::create_directories(folder);
        test_support::writeReviewPicture(*picture, folder / (name + ".png"));
        return picture;
    }
    // The save button of a designer opened for a new item: "Add to cart" with
    // the cart graphic where the button has an icon, the two in the middle of
    // the button, and the button at least a millimetre (some 6 pixels) in
    // from the screen's right edge.
    void expectCartButton(const mobile::ui::controls::Button& button, const std::string& designer) {
        SCOPED_TRACE(designer + " on the " + device_);
        ASSERT_TRUE(button.labelView && button.renderedView());
        EXPECT_EQ(button.labelView->text(), "Add to cart");
        const auto frame = button.renderedView()->getBounds(stage.get());
        EXPECT_GE(stage->stageWidth() - (frame.x + frame.width), 6) << "the button's margin from the right edge";
        auto caption = button.labelView->renderedView()->getBounds(stage.get());
        auto left = caption.x;
        if (button.imageView) {
            auto icon = pictures->embedded.find("icon_cart");
            ASSERT_TRUE(icon != pictures->embedded.end() && icon->second) << "the cart graphic was asked for";
            EXPECT_EQ(button.image(), icon->second) << "the cart graphic";
            const auto shown = button.imageView->renderedView()->getBounds(stage.get());
            EXPECT_GT(shown.width, 0) << "the cart graphic is drawn";
            left = std::min(left, shown.x);
        }
        // The caption's bounds keep the text field's 2-pixel gutter.
        EXPECT_NEAR(left - frame.x, frame.x + frame.width - (caption.x + caption.width), 4)
            << "the icon and the caption stand in the middle of the button";
    }
    std::string device_;
};

}  // namespace mobile::module::product::test
