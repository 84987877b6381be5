/*
 * Models a product picture and the photo areas placed on it, both with the picture fields of their
 * shared base. A view keeps its holders in memory through shared pointers, while in the database
 * the link is held by each holder's designViewModelId and productRemoteId. Code that builds a view
 * has to keep both in step, since adding a holder to getHolders() does not set those ids.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/model/domain/DomainObjectWithImage.h"

namespace mobile::model::domain {

// One photo area of a design view. `designViewModelId` holds the view's
// remote id (view ids repeat across products, hence `productRemoteId`).
class DesignHolder : public DomainObjectWithImageInfo {
public:
    explicit DesignHolder(int32_t imageRemoteId = 0, std::optional<std::string> imageExtension = std::nullopt,
                          std::optional<common::util::date::Date> imageUpdatedRemotelyAt = std::nullopt)
        : DomainObjectWithImageInfo(0, imageRemoteId, std::move(imageExtension), imageUpdatedRemotelyAt) {}

    // NaN marks a measurement not yet given. It is unequal to everything, itself included, so test
    // it with std::isnan; a sum that uses it is NaN too.
    double bleedX = NAN;
    double bleedY = NAN;
    int32_t designViewModelId = 0;
    int32_t productRemoteId = 0;
    bool disableCollage = false;
    std::string effect;
    double height = NAN;
    double printHeight = NAN;
    double printWidth = NAN;
    double trimX = NAN;
    double trimY = NAN;
    double width = NAN;
    double wrapX = NAN;
    double wrapY = NAN;
    double x = NAN;
    double y = NAN;
    bool origShapeOutput = false;
    std::string maincatCode;

    BRISOLA_RECORD_TABLE(DesignHolder)
};

using DesignHolderPtr = std::shared_ptr<DesignHolder>;

// A picture of a view-based product on which its photo areas are placed.
class DesignViewModel : public DomainObjectWithImageInfo {
public:
    // Takes the width before the height, though the members are declared the other way round;
    // swapped arguments still compile. productRemoteId and maincatCode are not parameters and have
    // to be set afterwards.
    explicit DesignViewModel(int32_t remoteId = 0, int32_t imageRemoteId = 0,
                             std::optional<std::string> imageExtension = std::nullopt,
                             std::optional<common::util::date::Date> imageUpdatedRemotelyAt = std::nullopt,
                             std::string label = "", double originalImageWidth = NAN,
                             double originalImageHeight = NAN, bool hideBackground = false)
        : DomainObjectWithImageInfo(remoteId, imageRemoteId, std::move(imageExtension), imageUpdatedRemotelyAt),
          hideBackground(hideBackground), label(std::move(label)), originalImageHeight(originalImageHeight),
          originalImageWidth(originalImageWidth) {}

    // The flag alone does not decide: with two holders isValidHideBackground() answers false even
    // when this is true.
    bool hideBackground;
    std::string label;
    double originalImageHeight;
    double originalImageWidth;
    int32_t productRemoteId = 0;
    std::string maincatCode;

    std::vector<DesignHolderPtr>& getHolders() { return holders_; }
    const std::vector<DesignHolderPtr>& getHolders() const { return holders_; }
    // The background may be hidden only around a single photo area.
    bool isValidHideBackground() const { return hideBackground && holders_.size() == 1; }

    BRISOLA_RECORD_TABLE(DesignViewModel)

private:
    std::vector<DesignHolderPtr> holders_;
};

}  // namespace mobile::model::domain
