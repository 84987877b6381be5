#pragma once

#include "platform/framework/Command.h"

namespace mobile::module::retailers {

// "genericGetLanguagesResponse": the generic languages XML becomes
// Stock.languages (which announces "stockLanguagesUpdated"): every child of
// the root that converts into a language, in order; the root's "imageDir"
// becomes the base address of stock images ("" without it). Text that does
// not parse gives an empty list and the ERROR "Unable to parse languages XML",
// and leaves the image address as it was.
class SetLanguagesCommand : public platform::Command {
public:
    void execute() override;
};

}  // namespace mobile::module::retailers
