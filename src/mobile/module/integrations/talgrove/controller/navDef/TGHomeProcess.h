#pragma once

#include "mobile/controller/navDef/Flows.h"

namespace mobile::module::integrations::talgrove {

// The edition's home flow, which the edition's flow mapper gives wherever
// the standard home flow is asked for: it shows the edition's home screen
// (TGHomeScreenController, without slideshow). A choice made on that
// screen goes on as the standard home's does: a product becomes the cart's
// selected product with no main category, anything else the selected main
// category (or none) with no product, and product creation starts.
class TGHomeProcess : public controller::navDef::HomeProcess {
public:
    BRISOLA_NAV_CLASS(TGHomeProcess, HomeProcess)
    static constexpr const char* HOME_SCREEN = "TGHomeScreenController";

    using HomeProcess::HomeProcess;

    void start() override;
};

}  // namespace mobile::module::integrations::talgrove
