#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/util/date/Date.h"
#include "mobile/model/domain/DomainPrintableObject.h"
#include "mobile/model/domain/IAdditionalObj.h"

namespace mobile::model::domain {

// The cover option of a photo book: a printable object (one half of the
// cover: one outer margin and half the spine across) and an add-on object.
class Cover : public DomainPrintableObject, public virtual project_designer::model::ICover, public IAdditionalObj {
public:
    explicit Cover(int32_t remoteId = 0) : DomainPrintableObject(remoteId) {}

    int32_t imageRemoteId = 0;
    std::optional<std::string> imageExtension;
    std::optional<common::util::date::Date> imageUpdatedRemotelyAt;
    std::string title;
    std::string brisolaIdTitle;
    std::string v7CoverProdNo;
    std::string printOutput;

    bool personalised() const override { return personalised_; }
    void setPersonalised(bool v) { personalised_ = v; }
    bool hasHole() const override { return hasHole_; }
    void setHasHole(bool v) { hasHole_ = v; }
    double holeWidth() const override { return holeWidth_; }
    void setHoleWidth(double v) { holeWidth_ = v; }
    double holeHeight() const override { return holeHeight_; }
    void setHoleHeight(double v) { holeHeight_ = v; }
    double holeX() const override { return holeX_; }
    void setHoleX(double v) { holeX_ = v; }
    double holeY() const override { return holeY_; }
    void setHoleY(double v) { holeY_ = v; }
    std::string colourCode() const override { return colourCode_; }
    void setColourCode(std::string v) { colourCode_ = std::move(v); }
    std::string insideCoverColorCode() const override { return insideCoverColorCode_; }
    void setInsideCoverColorCode(std::string v) { insideCoverColorCode_ = std::move(v); }
    std::string holeType() const override { return holeType_; }
    void setHoleType(std::string v) { holeType_ = std::move(v); }
    double spineWidth() const override { return spineWidth_; }
    void setSpineWidth(double v) { spineWidth_ = v; }
    bool hardCover() const override { return hardCover_; }
    void setHardCover(bool v) { hardCover_ = v; }

    double getPrintWidth() const override { return width() + bleedX() + trimX() + 0.5 * spineWidth_; }

    int32_t getImageRemoteId() const override { return imageRemoteId; }
    std::optional<std::string> getImageExtension() const override { return imageExtension; }
    std::optional<std::string> getSubdirectory() const override { return std::nullopt; }
    std::optional<std::string> getDefaultImage() const override { return std::nullopt; }
    std::string getTitle() const override { return title; }
    std::string getBrisolaIdTitle() const override { return brisolaIdTitle; }
    int32_t getAdditionalObjRemoteId() const override { return getRemoteId(); }

    BRISOLA_RECORD_TABLE(Cover)

private:
    bool personalised_ = false;
    bool hasHole_ = false;
    double holeWidth_ = 0;
    double holeHeight_ = 0;
    double holeX_ = 0;
    double holeY_ = 0;
    std::string colourCode_;
    std::string insideCoverColorCode_;
    std::string holeType_;
    double spineWidth_ = 0;
    bool hardCover_ = false;
};

}  // namespace mobile::model::domain
