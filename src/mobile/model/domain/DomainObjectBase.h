#pragma once

#include <cstdint>

#include "mobile/model/domain/DomainObject.h"

namespace mobile::model::domain {

// The base of records that mirror one backend object: `remoteId` is the
// backend's identifier, a column of every derived table. What 0 or a negative
// remote id means is each record's own rule.
class DomainObjectBase : public DomainObject {
public:
    explicit DomainObjectBase(int32_t remoteId) : remoteId_(remoteId) {}

    int32_t getRemoteId() const { return remoteId_; }
    void setRemoteId(int32_t value) { remoteId_ = value; }

private:
    int32_t remoteId_;
};

}  // namespace mobile::model::domain
