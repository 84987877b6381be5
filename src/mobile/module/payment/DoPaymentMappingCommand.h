#pragma once

#include "platform/framework/Command.h"

namespace platform {
class Injector;
}

namespace mobile::module::payment {

// The payment module's mappings, made when the sub-modules map themselves:
// the payment choices (one for the context, also where the stock assigns the
// retailer's gateway settings), the order and payment requests, and the
// payment method choice, payment and confirmation screens.
class DoPaymentMappingCommand : public platform::Command {
public:
    void execute() override;
};

// The module's screens alone, under their class names.
void mapPaymentScreens(platform::Injector& injector);

}  // namespace mobile::module::payment
