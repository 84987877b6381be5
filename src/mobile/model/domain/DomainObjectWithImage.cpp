/*
 * Lets a bare picture carrier be created while any request for its table fails with
 * std::logic_error.
 */
#include "mobile/model/domain/DomainObjectWithImage.h"

#include <stdexcept>

namespace mobile::model::domain {

const platform::orm::TableInfo& DomainObjectWithImageInfo::tableInfo() const {
    throw std::logic_error("A picture carrier has no table of its own");
}

}  // namespace mobile::model::domain
