#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "mobile/model/transient/CartItem.h"
#include "mobile/model/transient/FairyStyleValues.h"

namespace mobile::model::transient {

// A personalised product: the customer fills in the form fields of a
// backend style (its add-on object, a FairyStyle); the module XML is the
// serialised field values. Image fields name the chosen photos by local id.
// Preparing for saving shrinks the offered photos to those the fields use;
// an undo before the commit brings the full set back, a commit makes the
// shrink final.
class CartItemFairy : public CartItem {
public:
    CartItemFairy(ObjectTranslatorPtr translator, std::string uId, std::string frontendVersionCreated,
                  double creationDate);

    int32_t minImagesRequired() const override { return 0; }
    // The very object the personalised-product screen edits.
    domain::IAdditionalObjData* additionalObjData() const override { return styleValues_.get(); }
    transient::FairyStyleValues& styleValues() const { return *styleValues_; }
    void prepareForSaving(ModuleXml xml) override;
    void commitChanges() override;

protected:
    bool isSoftResetSupported() const override { return false; }
    std::vector<domain::AlbumImagePtr> generateUsedImages(const std::optional<std::string>& source) override;
    void updateAfterModuleXMLChanged() override;

private:
    std::shared_ptr<transient::FairyStyleValues> styleValues_ = std::make_shared<transient::FairyStyleValues>();
    std::optional<std::vector<domain::AlbumImagePtr>> previousImages_;
};

}  // namespace mobile::model::transient
