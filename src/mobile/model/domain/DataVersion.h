#pragma once

#include <cstdint>
#include <string>

#include "mobile/model/domain/DomainObject.h"

namespace mobile::model::domain {

// The stored version of one kind of stock data: `entityName` is the record
// class name, or that name, "_" and a value for data kept per value.
// The backend's announced version and the pending flag live in memory only.
class DataVersion : public DomainObject {
public:
    static constexpr int32_t UNVERSIONED = -9999;

    std::string entityName;
    int32_t versionNumber = UNVERSIONED;
    double lastUpdated = 0;  // milliseconds since the epoch

    int32_t getLatestVersion() const { return latestVersion_; }
    void setLatestVersion(int32_t value) { latestVersion_ = value; }
    bool getIsPendingUpdate() const { return pendingUpdate_; }
    void setIsPendingUpdate(bool value) { pendingUpdate_ = value; }

    BRISOLA_RECORD_TABLE(DataVersion)

private:
    int32_t latestVersion_ = UNVERSIONED;
    bool pendingUpdate_ = false;
};

}  // namespace mobile::model::domain
