#pragma once

#include <cstdint>

#include "mobile/model/domain/DomainPrintableObject.h"

namespace mobile::model::domain {

// The printable object of a photo book. A lay-flat book carries one margin
// across its width; a single-sided book counts half its page range.
class Book : public DomainPrintableObject, public virtual project_designer::model::IBook {
public:
    explicit Book(int32_t remoteId = 0) : DomainPrintableObject(remoteId) {}

    int32_t minPages = 0;
    int32_t maxPages = 0;

    bool layFlat() const override { return layFlat_; }
    void setLayFlat(bool v) { layFlat_ = v; }
    bool singleSide() const override { return singleSide_; }
    void setSingleSide(bool v) { singleSide_ = v; }

    double getPrintWidth() const override { return width() + (layFlat_ ? 1 : 2) * (bleedX() + trimX()); }

    BRISOLA_RECORD_TABLE(Book)

private:
    bool layFlat_ = false;
    bool singleSide_ = false;
};

}  // namespace mobile::model::domain
