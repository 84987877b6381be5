#pragma once

#include <string>

#include "common/util/date/Date.h"
#include "mobile/model/domain/DomainObject.h"

namespace mobile::model::domain {

// One application version that has started on this database. `migratedAt`
// "never" (the zero time) means a migration to this version is still due.
class Installation : public DomainObject {
public:
    common::util::date::Date firstRunAt;
    common::util::date::Date migratedAt;
    std::string softwareVersionString;

    bool isMigrated() const { return migratedAt.isValid() && migratedAt.time() != 0; }

    BRISOLA_RECORD_TABLE(Installation)
};

}  // namespace mobile::model::domain
