// The footers of the shipped layouts, on a phone and on a tablet: a footer is
// a dock as high as the header, and every text button in it is as high as
// the footer (less its border line) and lies wholly inside it, as a form's
// submit button does; none is squeezed by a row's padding or a margin inside
// the dock.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <string>
#include <vector>

#include "mobile/ui/AppInflaterTest.h"
#include "mobile/ui/review/ReviewDevices.h"
#include "platform/display/Stage.h"
#include "ui/view/ViewContainer.h"

namespace mobile::ui {
namespace {

using review_test::Device;
using review_test::PHONE;
using review_test::TABLET;

// A text button inside a footer of a layout: its id and how many levels it lies below the footer.
struct FooterButton {
    std::string id;
    int depth;
};

void collectFooterButtons(const pugi::xml_node& node, int depth, std::vector<FooterButton>& into) {
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        const std::string id = child.attribute("id").value();
        if (std::string(child.name()) == "TextButton" && !id.empty()) into.push_back({id, depth + 1});
        collectFooterButtons(child, depth + 1, into);
    }
}

void collectFootersButtons(const pugi::xml_node& node, std::vector<FooterButton>& into) {
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        if (std::string(child.name()) == "Footer") collectFooterButtons(child, 0, into);
        else collectFootersButtons(child, into);
    }
}

::ui::view::View* footerViewNamed(::ui::view::View& view, const std::string& id) {
    if (view.name == id) return &view;
    if (auto* container = dynamic_cast<::ui::view::ViewContainer*>(&view))
        for (unsigned i = 0; i < container->numChildren(); ++i)
            if (auto child = container->getViewAt(static_cast<int>(i)))
                if (auto* found = footerViewNamed(*child, id)) return found;
    return nullptr;
}

class FooterLayoutTest : public test::AppInflaterTest {
protected:
    void checkFooters(const Device& device) {
        open(device.inches, device.small, device.large);
        int checked = 0;
        for (const auto& [key, file] : layouts->keys()) {
            std::vector<FooterButton> buttons;
            collectFootersButtons(layouts->getLayout(key)->document_element(), buttons);
            if (buttons.empty()) continue;
            SCOPED_TRACE(key);
            auto page = std::make_shared<::ui::view::ViewContainer>(
                std::make_shared<::ui::layout::Layout>(::ui::layout::Layout::FILL_AVAILABLE,
                                                       ::ui::layout::Layout::FILL_AVAILABLE),
                nullptr);
            page->addView(inflater->inflateResource(key));
            engine().addContentViewAt(page);
            frames(3);
            for (const auto& button : buttons) {
                auto* view = footerViewNamed(*page, button.id);
                ASSERT_TRUE(view) << button.id;
                if (!view->visible()) continue;
                ::ui::view::View* footer = view;
                for (int up = 0; up < button.depth && footer; ++up) footer = footer->parent();
                ASSERT_TRUE(footer && view->renderedView() && footer->renderedView()) << button.id;
                const auto box = view->renderedView()->getBounds(stage.get());
                const auto dock = footer->renderedView()->getBounds(stage.get());
                // The footer's top border line may take a pixel of it.
                EXPECT_GE(view->frame().height(), footer->frame().height() - 1)
                    << button.id << " is " << view->frame().height() << " high in a footer " << footer->frame().height()
                    << " high";
                EXPECT_TRUE(box.y >= dock.y - 0.5 && box.y + box.height <= dock.y + dock.height + 0.5)
                    << button.id << " runs out of its footer: " << box.y << ".." << box.y + box.height << " in "
                    << dock.y << ".." << dock.y + dock.height;
                ++checked;
            }
            page->removeFromParent();
            page->dispose();
        }
        EXPECT_GE(checked, 10);
    }
};

TEST_F(FooterLayoutTest, PhoneFooterButtonsAreAsHighAsTheirFooter) { checkFooters(PHONE); }
TEST_F(FooterLayoutTest, TabletFooterButtonsAreAsHighAsTheirFooter) { checkFooters(TABLET); }

}  // namespace
}  // namespace mobile::ui
