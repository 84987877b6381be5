/*
 * Turns received customer, retailer, photo, album and address values into the app's own objects.
 * Each conversion returns null when there is no usable source; otherwise it creates the object and
 * fills it field by field with lenient readings, so a missing field gives an empty text or 0
 * instead of an error. The album conversion hands its cover to the photo conversion, which derives
 * the size variants from the photo's own size. Address conversion first rewrites country and state
 * in the source and then reads them back.
 */
#include "mobile/service/stock/converters/AccountObjectConverters.h"

#include <cmath>

#include "common/util/logging/Log.h"
#include "common/util/types/Lax.h"
#include "mobile/model/transient/ImageSizes.h"
#include "mobile/model/Stock.h"
#include "mobile/service/stock/converters/FieldReading.h"
#include "mobile/service/stock/converters/TableConverter.h"

namespace mobile::service::stock::converters {

namespace d = mobile::model::domain;
using common::util::types::Lax;
using platform::Value;

namespace {

using key::asIs;
using key::text;

// Reads four fields the keyed form does not supply: reward number, fax, business and abn_acn_no.
// The key spelling is mixed ("firstName" but "reward_number"), so copy keys exactly.
void readTypedCustomer(d::Customer& c, const Value& s) {
    // The id is taken unconverted here, while the keyed form uses Lax::toInt: a text such as "#1A"
    // gives 0 here and 26 there.
    c.setRemoteId(asIs(s, "id"));
    c.emailAddress = text(s, "email");
    c.firstName = text(s, "firstName");
    c.lastName = text(s, "lastName");
    c.marketingOptIn = Lax::toBoolean(s.get("subscriptionStatus"));
    c.mobileNumber = text(s, "mobile");
    c.phoneNumber = text(s, "phone");
    c.rewardNumber = text(s, "reward_number");
    c.title = text(s, "title");
    c.faxNumber = text(s, "fax");
    c.business = text(s, "business");
    c.abnAcnNo = text(s, "abn_acn_no");
    c.birthdate = text(s, "birthdate");
}

void readKeyedCustomer(d::Customer& c, const Value& s) {
    c.setRemoteId(Lax::toInt(s.get("CUSTOMER_ID")));
    c.emailAddress = text(s, "EMAIL");
    c.firstName = text(s, "FIRST_NAME");
    c.lastName = text(s, "LAST_NAME");
    c.marketingOptIn = Lax::toBoolean(s.get("ACCEPT_MARKETING"));
    c.mobileNumber = text(s, "MOBILE");
    c.phoneNumber = text(s, "PHONE");
    c.title = text(s, "TITLE");
    c.birthdate = text(s, "BIRTHDATE");
}

// The head office comes from the retailer, the user group from the chain itself: with retailer
// group 7 and a chain's `userGroupId` 12, the store gets head office 7 and user group 12.
d::StorePtr chainStore(const Value& chain, int32_t retailerUserGroup) {
    auto store = std::make_shared<d::Store>();
    store->country = text(chain, "country");
    store->countryCode = text(chain, "countryCode");
    store->headOfficeUserRemoteId = retailerUserGroup;
    store->postCode = text(chain, "postcode");
    store->suburb = text(chain, "suburb");
    store->state = text(chain, "state");
    store->userGroupRemoteId = Lax::toInt(chain.get("userGroupId"));
    return store;
}

// The photo fitted into an edge x edge box, larger than the photo where the
// photo is smaller; a photo without size stays 0 x 0.
int32_t fitted(int32_t side, double factor) {
    // A 0 x 0 photo makes the factor infinite, and 0 times infinity is NaN; converting that to an
    // integer is undefined, hence the check. Finite results are cut, not rounded: 133.3 gives 133.
    const double scaled = side * factor;
    return std::isfinite(scaled) ? static_cast<int32_t>(scaled) : 0;
}

d::AlbumImage::SizeList sizeVariants(const Value& urls, int32_t width, int32_t height) {
    d::AlbumImage::SizeList sizes;
    for (const auto& key : urls.keys()) {
        // Stays 0 only for the original, which therefore skips the fitting below and keeps the
        // photo's size.
        int32_t edge = 0;
        if (key == d::AlbumImage::SIZE_NAME_SMALL) edge = model::transient::OnlineSizes::small;
        else if (key == d::AlbumImage::SIZE_NAME_MEDIUM) edge = model::transient::OnlineSizes::medium;
        else if (key == d::AlbumImage::SIZE_NAME_LARGE) edge = model::transient::OnlineSizes::large;
        else if (key != d::AlbumImage::SIZE_NAME_ORIGINAL) {
            common::util::logging::Log::w("Ignoring unrecognised size: " + key, "ObjectToAlbumImage");
            continue;
        }
        int32_t w = width, h = height;
        if (edge > 0) {
            // The smaller ratio makes both sides fit. For an edge of 200, an 800 x 400 photo gives
            // min(0.25, 0.5) = 0.25 and becomes 200 x 100; a 100 x 50 photo gives 2 and is
            // enlarged to the same size. The casts prevent integer division, which would turn 200
            // / 800 into 0.
            const double factor = std::min(double(edge) / width, double(edge) / height);
            w = fitted(width, factor);
            h = fitted(height, factor);
        }
        sizes.push_back(std::make_shared<d::AlbumImageSize>(Lax::toString(urls.get(key)), w, h, true, key));
    }
    return sizes;
}

}  // namespace

platform::orm::RecordPtr ObjectToCustomer::convert(const Value& source) {
    if (source.isNullish()) return nullptr;
    auto customer = std::make_shared<d::Customer>();
    // The keyed form is the fallback for everything else, so an object without the expected keys
    // still gives a customer, with empty fields, and not null.
    if (isTransferObject(source, "CustomerVO")) readTypedCustomer(*customer, source);
    else readKeyedCustomer(*customer, source);
    return customer;
}

platform::orm::RecordPtr ObjectToRetailer::convert(const Value& s) {
    if (s.isNullish()) return nullptr;
    const int32_t userGroup = Lax::toInt(s.get("userGroupId"));
    int32_t language = s.has("languageId") ? Lax::toInt(s.get("languageId")) : -1;
    // Lax::toInt gives 0 for "" or other unreadable text, so those end as -1 as well.
    if (language == 0) language = -1;
    std::vector<d::StorePtr> chains;
    // Anything but an array, including an absent key, leaves the retailer without chain stores.
    if (const Value list = s.get("chains"); list.isArray())
        for (const auto& chain : list.asArray()) chains.push_back(chainStore(chain, userGroup));
    return std::make_shared<d::Retailer>(text(s, "address"), text(s, "name"), text(s, "country"),
                                         text(s, "countryCode"), text(s, "postcode"), text(s, "suburb"),
                                         text(s, "state"), userGroup, language, std::move(chains));
}

platform::orm::RecordPtr ObjectToAlbumImage::convert(const Value& s) {
    if (s.isNullish()) return nullptr;
    auto image = std::make_shared<d::AlbumImage>(asIs(s, "albumImageId"));
    image->width = asIs(s, "width");
    image->height = asIs(s, "height");
    image->fileSize = asIs(s, "fileSize");
    image->originalFileName = text(s, "originalFilename");
    image->createdAt = readDate(s.get("creationDate"), Read::Date);
    image->externalSourceId = std::to_string(image->getRemoteId());
    image->mediaSource = d::AlbumImage::SOURCE_ONLINE;
    image->setRotation(asIs(s, "rotation"));
    // The variants are computed from the width and height stored above, so those must be read
    // first.
    image->setSizes(sizeVariants(s.get("urls"), image->width, image->height));
    return image;
}

platform::orm::RecordPtr ObjectToAlbum::convert(const Value& s) {
    if (s.isNullish()) return nullptr;
    // Decides the key names for the whole album once. A source with `albumId` set to null still
    // counts as camel case and gets id 0 and the text "".
    const bool camel = s.has("albumId");
    const Value id = s.get(camel ? "albumId" : "album_id");
    auto album = std::make_shared<d::Album>(readInt(id, Read::AsIs), Lax::toString(id));
    album->name = text(s, "name");
    album->setImageCount(asIs(s, camel ? "imageCount" : "picture_count"));
    album->isMobileAlbum = Lax::toBoolean(s.get(camel ? "mobileDefault" : "is_mobile"));
    // The camel-case form needs the exact text "event"; the type is checked before asText is
    // called.
    album->isEvent = camel ? (s.get("type").isText() && s.get("type").asText() == "event")
                           : Lax::toBoolean(s.get("shared"));
    if (const Value cover = s.get("coverImage"); camel && !cover.isNullish()) {
        // Created with the first cover and reused for later albums.
        if (!images_) images_ = std::make_unique<ObjectToAlbumImage>();
        album->setCoverImage(std::dynamic_pointer_cast<d::AlbumImage>(images_->convert(cover)));
    }
    return album;
}

// Although `source` is passed by value, its `set` calls reach the object that `convert` reads
// afterwards. The country code is tried before the name, so the code wins where the two disagree.
void ObjectToAddress::normalise(Value source) const {
    auto country = stock_.getCountryByCode(text(source, "COUNTRY_CODE"));
    if (!country) country = stock_.getCountryByName(text(source, "COUNTRY"));
    if (!country) {
        // With an unknown country only the code is emptied; country name and state stay as
        // received.
        source.set("COUNTRY_CODE", "");
        return;
    }
    source.set("COUNTRY_CODE", country->code);
    source.set("COUNTRY", country->name);
    // The state is looked up within the country just found. It is stored as its code, or its name
    // when it has no code; an unmatched state is left alone.
    if (auto state = stock_.getStateByCodeOrName(country->code, text(source, "STATE")))
        source.set("STATE", state->code.empty() ? state->name : state->code);
}

model::transient::AddressPtr ObjectToAddress::convert(const Value& s) {
    if (!s.isObject()) return nullptr;
    // Must precede the reads below, which would otherwise pick up the unnormalised country and
    // state.
    normalise(s);
    auto address = std::make_shared<model::transient::Address>(
        Lax::toInt(s.get("ADDRESS_BOOK_ID")), text(s, "ADDRESS"), text(s, "ADDRESS2"), text(s, "COUNTRY"),
        text(s, "COUNTRY_CODE"), text(s, "DESCRIPTION"), text(s, "EMAIL"), text(s, "FIRST_NAME"),
        text(s, "LAST_NAME"), text(s, "POST_CODE"), text(s, "STATE"), text(s, "SUBURB"));
    address->title = text(s, "TITLE");
    address->phoneNumber = text(s, "PHONE");
    address->mobileNumber = text(s, "MOBILE");
    address->faxNumber = text(s, "FAX");
    address->isBilling = Lax::toBoolean(s.get("IS_BILLING"));
    return address;
}

}  // namespace mobile::service::stock::converters
