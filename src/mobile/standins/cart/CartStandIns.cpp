#include "mobile/standins/cart/CartStandIns.h"

#include "mobile/controller/startup/events/StartupEvent.h"
#include "mobile/module/ui/StandInScreens.h"
#include "mobile/service/local/LocalPersistenceEvent.h"
#include "platform/framework/Command.h"
#include "platform/framework/CommandMap.h"

namespace mobile::standins::cart {

using module::ui::StandInAnswer;

namespace {
// No saved cart items are kept until the cart module lands: reading them
// back ends at once, after start-up.
class ReadBackCartItemsCommand : public platform::Command {
public:
    void execute() override {
        dispatch<service::local::LocalPersistenceEvent>(service::local::LocalPersistenceEvent::LOCAL_CART_ITEMS_RETRIEVED);
    }
};
}  // namespace

void mapStandIns(platform::Injector& injector, platform::CommandMap& commands) {
    using controller::startup::events::StartupEvent;
    commands.mapEvent<ReadBackCartItemsCommand, StartupEvent>(StartupEvent::STARTUP_COMPLETE, true);
    for (const char* screen : {"CartController", "UploadsController"})
        module::ui::mapStandInScreen(injector, screen,
                                     {{StandInAnswer::continueWith("continueWithData"), StandInAnswer::goBack()}});
}

}  // namespace mobile::standins::cart
