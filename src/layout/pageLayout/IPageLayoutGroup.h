#pragma once

#include <memory>
#include <string>
#include <vector>

#include "layout/pageLayout/PageLayoutOrganiser.h"

namespace layout::pageLayout {

// A group of page layouts, organised by slot count.
class IPageLayoutGroup {
public:
    virtual ~IPageLayoutGroup() = default;

    // One of the PageLayoutGroupType texts.
    virtual const std::string& type() const = 0;
    virtual int remoteId() const = 0;
    // Width / height of the group's reference layout; not a number until known.
    virtual double getAspect() const = 0;
    virtual bool isMaincatExist(const std::string& code) const = 0;
    // maxNumHolders > 0: a new list of the organisers with at most that many
    // slots; otherwise the stored list itself.
    virtual OrganiserList getLayoutOrganisers(int maxNumHolders = 0) const = 0;
    // The organiser to use for that many photos; none without organisers.
    virtual PageLayoutOrganiserPtr getBestLayoutOrganiserByNumImages(int numImages) const = 0;
    virtual bool isMaincatType() const = 0;
    virtual bool isProductType() const = 0;
    virtual bool isDefaultType() const = 0;
    virtual int getMaxHolders() const = 0;
    virtual int getMinHolders() const = 0;
};

using IPageLayoutGroupPtr = std::shared_ptr<IPageLayoutGroup>;

}  // namespace layout::pageLayout
