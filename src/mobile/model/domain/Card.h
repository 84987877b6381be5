#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "mobile/model/domain/DomainPrintableObject.h"
#include "project_designer/model/IPageBasedObject.h"

namespace mobile::model::domain {

// The printable object of a greeting card: flat ("NONE") or folded, with
// fold distances in millimetres along the height ("HORIZONTAL") or the width
// ("VERTICAL"). `foldsData` always reads as the JSON of getFolds(), so a
// stored card holds the normalised list ("[]" when flat).
class Card : public DomainPrintableObject, public virtual project_designer::model::IPageBasedObject {
public:
    explicit Card(int32_t remoteId = 0) : DomainPrintableObject(remoteId) {}

    std::string orientation = "NONE";

    bool singleSide() const override { return singleSide_; }
    void setSingleSide(bool v) { singleSide_ = v; }

    std::string getFoldsData() const;
    // Holds the new text and drops the parsed list.
    void setFoldsData(const std::string& text);
    // The folds parsed from the held text on first call (text that is not a
    // JSON array gives none, logged); the same list until foldsData is
    // written again.
    const std::vector<double>& getFolds() const;

    BRISOLA_RECORD_TABLE(Card)

private:
    bool singleSide_ = false;
    mutable std::string foldsData_;
    mutable std::optional<std::vector<double>> folds_;
};

}  // namespace mobile::model::domain
