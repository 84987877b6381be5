#pragma once

#include <memory>

#include "mobile/model/domain/Product.h"
#include "mobile/service/stock/converters/IObjectConverter.h"

// The converters of a products response: the products themselves with their
// design views, their printable objects (book, card, cover, calendar) and
// their additional objects (covers, personalised styles). Invalid parts give
// null and are left out; they never raise an error.
namespace mobile::service::stock::converters {

// The images-per-page limits of every photo-book product.
struct BookStaticSetup {
    static constexpr int32_t minImagesPerPage = 1;
    static constexpr int32_t maxImagesPerPage = 6;
    static void setupMinMaxPages(model::domain::Product& product);
};

// A ProductVO or RawProductVO into a Product; a ProductVO's views keep only
// the holders whose printed size exceeds twice their wrap on both axes.
class ObjectToProduct : public IObjectConverter {
public:
    platform::orm::RecordPtr convert(const platform::Value& source) override;
};

// A BookVO, CardVO, CoverVO or CalendarVO into a Book, Card, Cover or
// Calendar. Null for a negative bleed or trim, a width or height not above
// 0, a cover whose hole has all four values negative, and a calendar that is
// not a month calendar ("M").
class ObjectToPrintableObject : public IObjectConverter {
public:
    platform::orm::RecordPtr convert(const platform::Value& source) override;
};

// A FairyStyleVO into a FairyStyle with its fields and their contents, or a
// CoverVO into a Cover.
class ObjectToAdditionalObject : public IObjectConverter {
public:
    platform::orm::RecordPtr convert(const platform::Value& source) override;

private:
    std::unique_ptr<ObjectToPrintableObject> printable_;
};

}  // namespace mobile::service::stock::converters
