#pragma once

#include <string>

#include "mobile/model/domain/DomainObject.h"

namespace mobile::model::domain {

// One entry of the retailer's device allow-list: a model or a manufacturer.
class ValidDevice : public DomainObject {
public:
    explicit ValidDevice(std::string name = "") : name(std::move(name)) {}

    std::string name;

    BRISOLA_RECORD_TABLE(ValidDevice)
};

}  // namespace mobile::model::domain
