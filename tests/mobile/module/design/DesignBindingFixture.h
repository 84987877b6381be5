/*
 * Gives a test a fresh set of design services for the screen it runs on. The base class opens the
 * engine, then map() fills the injector from the bus up to the design mapping command, and
 * designing() puts an item into the cart for the factory to work on. unmap() undoes this,
 * including the static state that would outlive the injector. A change of screen therefore has to
 * go through reopen(), which unmaps, opens and maps in that order.
 */
#pragma once

// The designer's binding on the shipped layouts and styles: the application's
// designer factory made by the injector with a cart, the alert service
// and the design module's mapping, on a started engine (4.5-inch phone
// unless told otherwise), on the virtual clock.

#include <memory>
#include <string>

#include "mobile/model/transient/CartItem.h"
#include "mobile/model/ShoppingCart.h"
#include "mobile/model/Stock.h"
#include "mobile/model/transient/CartItemFixtures.h"
#include "mobile/model/domain/Maincat.h"
#include "mobile/module/design/containers/holders/BorderHolderMobile.h"
#include "mobile/module/design/controller/DoDesignMappingCommand.h"
#include "mobile/module/design/factory/MobileProjectDesignerComponentFactory.h"
#include "mobile/module/design/util/DesignSession.h"
#include "mobile/module/ui/OverlayMaster.h"
#include "support/mobile/standins/catalogue/CatalogueStandIns.h"
#include "mobile/ui/AppInflaterTest.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"
#include "project_designer/factories/AnimationDuration.h"
#include "project_designer/gui/AssetsLibrary.h"

namespace design_binding_test {

using mobile::module::design::factory::MobileProjectDesignerComponentFactory;
using project_designer::factories::ComponentFactory;

class DesignBindingTest : public mobile::ui::test::AppInflaterTest {
protected:
    void SetUp() override {
        AppInflaterTest::SetUp();
        map();
    }
    // Unmapping comes first, while the engine whose inflater the alert service was built on is
    // still there. The durations are static, so values set during a test would otherwise carry
    // over to the next one.
    void TearDown() override {
        unmap();
        project_designer::factories::AnimationDuration::VIEW_UPDATE_DURATION = 1;
        project_designer::factories::AnimationDuration::EFFECT_ANIMATION_DURATION = 1;
        AppInflaterTest::TearDown();
    }
    // Starts over on another screen, mapped again.
    void reopen(double inches, double small, double large) {
        // The old services go before the new screen opens, since they were built on the previous
        // inflater. map() makes a new cart, so an item made current earlier has to be set again
        // with designing().
        unmap();
        open(inches, small, large);
        map();
    }
    void unmap() {
        // Resets the holders waiting for an answer, the design session, the graphics library and
        // the logger. They are static and are not reached by clearing the injector.
        mobile::module::design::containers::holders::BorderHolderMobile::resetForTesting();
        mobile::module::design::util::DesignSession::resetForTesting();
        project_designer::gui::GraphicHelper::setLibrary(nullptr);
        project_designer::utils::Logger::instance = nullptr;
        proxy.reset();
        injector.clear();
    }
    // The context's mappings as the running application makes them.
    void map() {
        // The order matters: stock and cart take the injector in their constructors, so the bus
        // and the cart services are mapped ahead of them, and the design command runs last, on a
        // complete set.
        injector.mapValue(bus);
        cart_test::mapCartServices(injector);
        stock = std::make_shared<mobile::model::Stock>(injector);
        injector.mapValue(stock);
        cart = std::make_shared<mobile::model::ShoppingCart>(injector);
        injector.mapValue(cart);
        injector.mapValue(inflater);
        proxy = std::make_shared<mobile::module::ui::OverlayMaster>(*inflater, injector);
        // Mapped under its interface, while the member keeps the concrete type through which tests
        // reach the current alert.
        injector.mapValue<mobile::ui::dialogues::CommunicationProxy>(proxy);
        mobile::standins::catalogue::mapStandIns(injector, commands);
        commands.execute<mobile::module::design::controller::DoDesignMappingCommand>();
    }
    std::shared_ptr<MobileProjectDesignerComponentFactory> factory() {
        // Null when the mapped factory is of another class, so a caller can tell a wrong mapping
        // from a right one.
        return std::dynamic_pointer_cast<MobileProjectDesignerComponentFactory>(injector.get<ComponentFactory>());
    }
    // A cart item of that main category, made current.
    std::shared_ptr<mobile::model::transient::CartItem> designing(const std::string& code, const std::string& description = "") {
        auto item = std::make_shared<mobile::model::transient::CartItem>(std::make_shared<cart_test::FakeTranslator>(), "item-1",
                                                              "5.7.0", 0.0);
        auto maincat = std::make_shared<mobile::model::domain::Maincat>();
        maincat->code = code;
        maincat->description = description;
        item->setMaincat(maincat);
        // The main category is set before the item becomes current, so whoever reads the cart's
        // current item finds its code in place.
        cart->setCurrentCartItem(item);
        return item;
    }

    std::shared_ptr<platform::EventDispatcher> bus = std::make_shared<platform::EventDispatcher>();
    platform::Injector injector;
    platform::CommandMap commands{*bus, injector};
    std::shared_ptr<mobile::model::Stock> stock;
    std::shared_ptr<mobile::model::ShoppingCart> cart;
    std::shared_ptr<mobile::module::ui::OverlayMaster> proxy;
};

}  // namespace design_binding_test
