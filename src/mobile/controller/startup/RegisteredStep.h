#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/framework/Command.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"

namespace mobile::controller::startup {

// A start-up step whose work a later subsystem does. The chain maps the
// step's slot (RegisteredStep) at its own place and in its own order; the
// subsystem registers its command under the step's name with registerStep,
// in the injector, a later registration replacing an earlier one. The slot
// runs the registered command with its own starting event, or does nothing
// while none is registered.
struct StepCommand {
    std::function<void(platform::CommandMap&, const platform::EventPtr&)> run;
};

// Registers C, started by an event of class E, as the step `name`.
template <class C, class E>
void registerStep(platform::Injector& injector, const std::string& name) {
    auto step = std::make_shared<StepCommand>();
    step->run = [name](platform::CommandMap& commands, const platform::EventPtr& event) {
        auto typed = std::dynamic_pointer_cast<E>(event);
        if (event && !typed) throw std::logic_error("the start-up step " + name + " was started by another event class");
        commands.execute<C, E>(std::move(typed));
    };
    injector.mapValue<StepCommand>(std::move(step), name);
}

template <const char* Name>
class RegisteredStep : public platform::Command {
public:
    void execute() override {
        if (auto step = injector().template tryGet<StepCommand>(Name)) step->run(commandMap(), event());
    }
};

// The steps of the chain that later subsystems register.
inline constexpr char INIT_GENERIC_STEP[] = "InitGenericCommand";  // the retailer selection's device source
inline constexpr char INIT_SOURCES_STEP[] = "InitSourcesCommand";  // the album sources of the photo sources
// The saved cart's restore once the customer's albums are ready
// ("localAlbumsRetrieved"), mapped by the account module in its place among
// that event's commands and registered by the cart.
inline constexpr char LOAD_CART_ITEM_STEP[] = "LoadCartItemIfAvailableCommand";
using InitGenericStep = RegisteredStep<INIT_GENERIC_STEP>;
using InitSourcesStep = RegisteredStep<INIT_SOURCES_STEP>;

}  // namespace mobile::controller::startup
