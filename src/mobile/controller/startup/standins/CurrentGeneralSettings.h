#pragma once

#include "mobile/model/domain/GeneralSettings.h"

namespace mobile::controller::startup::standins {

// The retailer's general settings as the stock model of subsystem 10 will
// hold them; until then the defaults (no device restriction). A singleton
// of the context, mapped by MapModelsCommand.
struct CurrentGeneralSettings {
    model::domain::GeneralSettings settings;
};

}  // namespace mobile::controller::startup::standins
