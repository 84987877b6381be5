/*
 * Gives view tests an inflater that reads its styles and layouts from a temporary application
 * folder. SetUp writes a small set of files, a test adds or replaces some through write() and
 * sheet(), and load() then has the inflater read them as a phone. Graphics come from FakeAssets,
 * whose types count the instances they make back into it. The inflater is made at the first load()
 * and kept for later ones, so a test can see what a reload drops.
 */
#pragma once

#include <map>
#include <memory>
#include <string>

#include "mobile/ui/ScopedAppFolder.h"
#include "mobile/ui/ScopedScreen.h"
#include "mobile/ui/view/ViewInflater.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "support/ScopedTempFolder.h"
#include "ui/UITestSupport.h"

namespace mobile::ui::test {

// A graphic library of plain sprites 20 by 10 pixels with a "background"
// part; counts the instances it makes.
class FakeAssets : public IViewAssetLibrary {
public:
    class Type : public ::mobile::controller::asset::GraphicType {
    public:
        explicit Type(std::string name, int* made) : name_(std::move(name)), made_(made) {}
        const std::string& name() const override { return name_; }
        std::shared_ptr<platform::DisplayObject> newInstance() const override {
            ++*made_;
            auto sprite = std::make_shared<platform::Sprite>();
            auto background = std::make_shared<platform::Shape>();
            background->setName("background");
            background->graphics().beginFill(0xFFFFFF);
            background->graphics().drawRect(0, 0, 20, 10);
            sprite->addChild(background);
            return sprite;
        }

    private:
        std::string name_;
        // Points into the FakeAssets that made this type, so newInstance() must not run once that
        // library is gone.
        int* made_;
    };

    ::mobile::controller::asset::GraphicTypePtr getAsset(std::string_view name) const override {
        if (name == "missing_graphic" || name == "cross_missing") return nullptr;
        return std::make_shared<Type>(std::string(name), &made);
    }
    mutable int made = 0;
};

// An inflater over a small application folder of its own (a phone at 254
// ppi: 10 pixels a millimetre), with the engine's test set-up.
class InflaterTest : public ui_test::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        screen = std::make_unique<ScopedScreen>(4);
        write("style/css/brisola.css", "Retailer{mainColor:#10986a;}TextDefaults{size:14;}");
        write("style/css/phone.css", "");
        write("style/xml/phone.xml", "<Styles/>");
        write("layout/phone/ScrollIndicator.xml", R"(<View width="4" height="30" marginRight="7"/>)");
        write("layout/phone/TextInput.xml",
              R"(<TextInput width="fill_available" height="9mm" style="TextInput">)"
              R"(<TextView id="labelView"/><TextView id="labelSmallView"/><TextView id="textView"/>)"
              R"(<Button id="focusButton" width="fill_available" height="fill_available"/></TextInput>)");
        write("layout/phone/TextInputMultiline.xml", R"(<TextInput height="30mm" multiline="@boolean/true"/>)");
    }
    void TearDown() override {
        // The inflater goes first and the screen after it, the reverse of the order they came up
        // in.
        inflater.reset();
        screen.reset();
        UITest::TearDown();
    }
    void write(const std::string& file, const std::string& text) { folder.write(file, text); }
    // Replaces the whole sheet: a second call drops the entries of the first, such as those a
    // subclass wrote in its SetUp.
    void sheet(const std::string& entries) { write("style/xml/brisola.xml", "<Styles>" + entries + "</Styles>"); }
    void load() {
        // The components are handed over here, so a subclass has to fill them before the first
        // load().
        if (!inflater) inflater = std::make_unique<view::ViewInflater>(assets, components);
        inflater->load(std::make_shared<layout::PhoneLayout>(), std::make_shared<style::PhoneStyle>());
    }

    test_support::ScopedTempFolder folder{"inflater"};
    // Takes its path from folder, which must stay declared above it to exist first and go last.
    ScopedAppFolder app{folder.path()};
    std::unique_ptr<ScopedScreen> screen;
    std::shared_ptr<FakeAssets> assets = std::make_shared<FakeAssets>();
    std::vector<const view::ViewClass*> components;
    std::unique_ptr<view::ViewInflater> inflater;
};

}  // namespace mobile::ui::test
