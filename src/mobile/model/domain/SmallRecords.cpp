/*
 * Describes the tables of four small records: installation, data version, mutable property and
 * valid device. Each description is built on the first call of its table() and shared by all later
 * calls, so callers get a reference and must not expect a fresh copy.
 */
#include "common/util/date/DateColumn.h"
#include "mobile/model/domain/DataVersion.h"
#include "mobile/model/domain/Installation.h"
#include "mobile/model/domain/MutableProperty.h"
#include "mobile/model/domain/ValidDevice.h"

namespace mobile::model::domain {

using platform::orm::Table;

const Table<Installation>& Installation::table() {
    // C++ runs this initialisation once even if several threads make the first call together.
    static const auto& t = *new auto(Table<Installation>("Installation")
                              .key("id", &Installation::id)
                              .column("firstRunAt", &Installation::firstRunAt)
                              .column("migratedAt", &Installation::migratedAt)
                              .column("softwareVersionString", &Installation::softwareVersionString));
    return t;
}

const Table<DataVersion>& DataVersion::table() {
    // The key need not come first; key() marks it wherever it stands in the chain.
    static const auto& t = *new auto(Table<DataVersion>("DataVersion")
                              .column("entityName", &DataVersion::entityName)
                              .key("id", &DataVersion::id)
                              .column("versionNumber", &DataVersion::versionNumber)
                              .column("lastUpdated", &DataVersion::lastUpdated));
    return t;
}

const Table<MutableProperty>& MutableProperty::table() {
    static const auto& t = *new auto(Table<MutableProperty>("MutableProperty")
                              .key("id", &MutableProperty::id)
                              .column("attribute", &MutableProperty::attribute)
                              .column("entity", &MutableProperty::entity)
                              .column("value", &MutableProperty::value));
    return t;
}

const Table<ValidDevice>& ValidDevice::table() {
    // Held by value, not through a heap object as in the functions above, so it is destroyed at
    // program exit and no reference to it may be used after that.
    static const auto t =
        Table<ValidDevice>("ValidDevice").key("id", &ValidDevice::id).column("name", &ValidDevice::name);
    return t;
}

}  // namespace mobile::model::domain
