// The designer in the application's composition: the module list maps it
// with the sub-modules, over the alert service of the UI module and the
// catalogue stand-in's shared text renderer.
#include <gtest/gtest.h>

#include "mobile/module/design/factory/MobileProjectDesignerComponentFactory.h"
#include "mobile/module/design/util/validation/ProjectValidationMobile.h"
#include "mobile/module/ui/AppScreens.h"
#include "project_designer/factories/AnimationDuration.h"
#include "project_designer/gui/AssetsLibrary.h"
#include "project_designer/views/containers/holders/SVGTextRenderer.h"

namespace mobile::module::ui::test {
namespace {

using project_designer::factories::ComponentFactory;

class DesignComposition : public AppScreens {
protected:
    void TearDown() override {
        project_designer::gui::GraphicHelper::setLibrary(nullptr);
        project_designer::utils::Logger::instance = nullptr;
        project_designer::factories::AnimationDuration::VIEW_UPDATE_DURATION = 1;
        project_designer::factories::AnimationDuration::EFFECT_ANIMATION_DURATION = 1;
        AppScreens::TearDown();
    }
};

TEST_F(DesignComposition, TheSubModulesMapTheApplicationsFactoryOverTheComposedServices) {
    start(PHONE);
    // The composition has mapped the module list's sub-modules on their phase, as start-up does.
    auto factory = std::dynamic_pointer_cast<design::factory::MobileProjectDesignerComponentFactory>(get<ComponentFactory>());
    ASSERT_TRUE(factory);
    EXPECT_EQ(std::static_pointer_cast<ComponentFactory>(factory), get<ComponentFactory>()) << "one factory per context";
    EXPECT_EQ(factory->createSVGTextRenderer(), get<project_designer::views::containers::holders::ISVGTextRenderer>())
        << "the catalogue stand-in's shared renderer";
    EXPECT_EQ(factory->inflater(), get<mobile::ui::view::ViewInflater>());
    EXPECT_EQ(project_designer::factories::AnimationDuration::EFFECT_ANIMATION_DURATION, 0.35);

    // A photo book's validation asks the UI module's alert service.
    auto item = std::make_shared<model::transient::CartItem>(std::make_shared<cart_test::FakeTranslator>(), "item-1",
                                                             "5.7.0", 0.0);
    auto maincat = std::make_shared<model::domain::Maincat>();
    maincat->code = "F";
    maincat->description = "Photo book";
    item->setMaincat(maincat);
    cart->setCurrentCartItem(item);
    EXPECT_TRUE(std::dynamic_pointer_cast<design::util::validation::ProjectValidationMobile>(
        factory->getProjectValidation(nullptr)));
    cart->setCurrentCartItem(nullptr);
}

}  // namespace
}  // namespace mobile::module::ui::test
