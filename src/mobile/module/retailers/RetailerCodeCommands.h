#pragma once

#include "platform/framework/Command.h"

namespace mobile::module::retailers {

// The check of a retailer code typed on the code screen:
// - ValidateRetailerCodeCommand ("validateRetailer") hands the event's code,
//   as typed (not trimmed), to the generic service; the answer comes as
//   "validateRetailerResponse" or "validateRetailerFailure".
// - ValidateCodeResultCommand ("validateRetailerResponse") announces
//   "retailerCodeValidated" with the answer's retailer when it is a valid
//   one (user group above 0), else "retailerCodeValidationError": a stored
//   user group of 0 would read as no retailer at all.
// - ValidateCodeErrorCommand ("validateRetailerFailure"): a connection or
//   unknown error gives "retailerCodeValidationError" (the code could not be
//   checked), any other error "retailerCodeValidationInvalidCode".
class ValidateRetailerCodeCommand : public platform::Command {
public:
    void execute() override;
};

class ValidateCodeResultCommand : public platform::Command {
public:
    void execute() override;
};

class ValidateCodeErrorCommand : public platform::Command {
public:
    void execute() override;
};

}  // namespace mobile::module::retailers
