#pragma once

#include <string>

#include "mobile/model/domain/DomainObject.h"

namespace mobile::model::domain {

// One stored setting, identified by (entity, attribute).
class MutableProperty : public DomainObject {
public:
    std::string attribute;
    std::string entity;
    std::string value;

    BRISOLA_RECORD_TABLE(MutableProperty)
};

}  // namespace mobile::model::domain
