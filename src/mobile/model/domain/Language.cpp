/*
 * Binds the members of four record types to the columns of their database tables. Each table()
 * builds its description on the first call and returns the same object from then on.
 */
#include "mobile/model/domain/Language.h"

#include "mobile/model/domain/RecordColumns.h"

namespace mobile::model::domain {

using platform::orm::Table;

const Table<Language>& Language::table() {
    using L = Language;
    // The table is allocated with new and not deleted, so references to it stay valid even while
    // other static objects are destroyed at exit. A function-local static is initialised once,
    // also when several threads call at the same time.
    static const auto& t = *new auto([] {
        Table<L> t("Language");
        // The result of this chain is dropped, so the calls must add their columns to t itself,
        // which is what the lambda returns.
        columns::withImageInfo(t)
            .column("description", &L::description)
            .column("languageCode", &L::languageCode)
            .column("nativeText", &L::nativeText)
            .column("isDefault", &L::isDefault)
            .column("nativeTextImageId", &L::nativeTextImageId)
            .column("nativeTextImageExtension", &L::nativeTextImageExtension)
            .column("nativeTextImageUpdatedRemotelyAt", &L::nativeTextImageUpdatedRemotelyAt);
        return t;
    }());
    return t;
}

const Table<Localization>& Localization::table() {
    // The key is named here directly, without a columns helper. The invalid_ flag has no column,
    // so it is not stored with the record.
    static const auto& t = *new auto(Table<Localization>("Localization")
                              .key("id", &Localization::id)
                              .column("languageRemoteId", &Localization::languageRemoteId));
    return t;
}

const Table<Country>& Country::table() {
    using C = Country;
    static const auto& t = *new auto([] {
        Table<C> t("Country");
        columns::base(t)
            .column("code", &C::code)
            .column("name", &C::name)
            .column("requireState", &C::requireState)
            .column("requirePostcode", &C::requirePostcode);
        return t;
    }());
    return t;
}

const Table<State>& State::table() {
    using S = State;
    static const auto& t = *new auto([] {
        Table<S> t("State");
        columns::base(t)
            .column("code", &S::code)
            .column("name", &S::name)
            .column("countryId", &S::countryId)
            .column("countryCode", &S::countryCode);
        return t;
    }());
    return t;
}

}  // namespace mobile::model::domain
