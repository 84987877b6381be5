/*
 * Holds the records for the retailer's languages and for the countries and states of an address. A
 * Localization refers to its language by remote id, and a State carries both the id and the code
 * of its country. Country and State also act as localizable texts: getLocale() gives the
 * translation key and getStringValue() the stored name.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "mobile/model/domain/DomainObject.h"
#include "mobile/model/domain/DomainObjectBase.h"
#include "mobile/model/domain/DomainObjectWithImage.h"
#include "ui/localization/ILocalizable.h"

namespace mobile::model::domain {

// One of the retailer's languages, with its flag picture and a picture of
// its native name.
class Language : public DomainObjectWithImageInfo {
public:
    // The parameter order differs from the member order: nativeText comes before languageCode
    // here. Both are strings, so arguments passed the wrong way round still compile.
    explicit Language(std::string description = "", bool isDefault = false, int32_t remoteId = 0,
                      std::string nativeText = "", std::string languageCode = "", int32_t imageRemoteId = 0,
                      std::optional<std::string> imageExtension = std::nullopt,
                      std::optional<common::util::date::Date> imageUpdatedRemotelyAt = std::nullopt,
                      int32_t nativeTextImageId = 0, std::optional<std::string> nativeTextImageExtension = std::nullopt,
                      std::optional<common::util::date::Date> nativeTextImageUpdatedRemotelyAt = std::nullopt)
        : DomainObjectWithImageInfo(remoteId, imageRemoteId, std::move(imageExtension), imageUpdatedRemotelyAt),
          description(std::move(description)), languageCode(std::move(languageCode)),
          nativeText(std::move(nativeText)), isDefault(isDefault), nativeTextImageId(nativeTextImageId),
          nativeTextImageExtension(std::move(nativeTextImageExtension)),
          nativeTextImageUpdatedRemotelyAt(nativeTextImageUpdatedRemotelyAt) {}

    std::string description;
    std::string languageCode;
    std::string nativeText;
    bool isDefault;
    // The picture of the native name has its own id, extension and update time, separate from the
    // image values handed to the base class.
    int32_t nativeTextImageId;
    std::optional<std::string> nativeTextImageExtension;
    std::optional<common::util::date::Date> nativeTextImageUpdatedRemotelyAt;

    BRISOLA_RECORD_TABLE(Language)
};

// Marks that the texts of one language have been downloaded; invalid (in
// memory only) when they were not found, so the next check fetches them.
class Localization : public DomainObject {
public:
    explicit Localization(int32_t languageRemoteId = 0) : languageRemoteId(languageRemoteId) {}

    int32_t languageRemoteId;

    // No method clears the flag again, so a Localization that was marked invalid reports so until
    // it is replaced by another object.
    void invalidate() { invalid_ = true; }
    bool getIsInvalid() const { return invalid_; }

    BRISOLA_RECORD_TABLE(Localization)

private:
    bool invalid_ = false;
};

// A country of delivery; its name's locale key is "country" + code.
class Country : public DomainObjectBase, public ::ui::localization::ILocalizable {
public:
    // Here name precedes code, while the members are declared the other way round; both are
    // strings, so a swap goes unnoticed by the compiler. State and postcode count as required
    // unless the caller passes false.
    explicit Country(int32_t remoteId = 0, std::string name = "", std::string code = "", bool requireState = true,
                     bool requirePostcode = true)
        : DomainObjectBase(remoteId), code(std::move(code)), name(std::move(name)), requireState(requireState),
          requirePostcode(requirePostcode) {}

    std::string code;
    std::string name;
    bool requireState;
    bool requirePostcode;

    // For code "AU" the key is "countryAU".
    std::optional<std::string> getLocale() const override { return "country" + code; }
    std::optional<std::string> getStringValue() const override { return name; }

    BRISOLA_RECORD_TABLE(Country)
};

// A state of a country; states have no locale key.
class State : public DomainObjectBase, public ::ui::localization::ILocalizable {
public:
    // A state created without a country has countryId -1 and no country code, while its own remote
    // id defaults to 0.
    explicit State(int32_t remoteId = 0, std::string name = "", std::string code = "", int32_t countryId = -1,
                   std::string countryCode = "")
        : DomainObjectBase(remoteId), code(std::move(code)), name(std::move(name)), countryId(countryId),
          countryCode(std::move(countryCode)) {}

    std::string code;
    std::string name;
    int32_t countryId;
    std::string countryCode;

    // The optional is present but holds an empty string, so a caller that tests only for nullopt
    // does not notice that there is no key.
    std::optional<std::string> getLocale() const override { return std::string(); }
    std::optional<std::string> getStringValue() const override { return name; }

    BRISOLA_RECORD_TABLE(State)
};

}  // namespace mobile::model::domain
