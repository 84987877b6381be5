#pragma once

#include "project_designer/utils/XMLNode.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/util/xml/PugiFwd.h"
#include "project_designer/utils/XMLDoc.h"
#include "platform/core/EventDispatcher.h"
#include "platform/display/Geometry.h"
#include "project_designer/model/IElementVO.h"
#include "project_designer/views/containers/BackgroundHolderVO.h"
#include "project_designer/views/containers/TemplateVO.h"

namespace project_designer::views::containers {

class HolderVO;
class SelectionVO;
class ResolutionInfo;
class PageStatusVO;
class PageVO;

using PageVOPtr = std::shared_ptr<PageVO>;
using ElementList = std::vector<model::IElementVOPtr>;

// One page of a product's design: its size on screen, the display area around
// it (bleed and trim included, elements are measured from its corner), the
// print size of that area in millimetres, its background, its ordered elements
// and the design template it came from. Dispatches PageVOEvent
// "backgroundChange" and "holdersChange" on itself.
//
// Pages are shared: make them with std::make_shared (clone and the page status
// refer to the page through shared_from_this).
class PageVO : public platform::EventDispatcher, public std::enable_shared_from_this<PageVO> {
public:
    static constexpr const char* LEFT = "left";
    static constexpr const char* RIGHT = "right";
    static constexpr const char* NODE_TAG_HOLDERS = "holders";
    static constexpr const char* NODE_TAG_SVG_TEXTS = "svg_texts";
    static constexpr const char* NODE_TAG_FULL_IMAGES = "full_images";
    static constexpr const char* NODE_TAG_TEMPLATES = "design_templates";

    // Throws std::invalid_argument "Invalid dimensions: WxH" when either side is
    // not a number or negative.
    PageVO(double width, double height);
    ~PageVO() override;

    double width() const { return width_; }
    double height() const { return height_; }
    // Not set (not-a-number) until setDislpayDimensions.
    double displayWidth() const { return displayWidth_; }
    double displayHeight() const { return displayHeight_; }
    const TemplateVOPtr& templateVO() const { return template_; }
    double displayX() const { return displayX_; }
    void setDisplayX(double value) { displayX_ = value; }
    double displayY() const { return displayY_; }
    void setDisplayY(double value) { displayY_ = value; }
    double printWidth() const { return printWidth_; }
    double printHeight() const { return printHeight_; }
    bool editable() const { return editable_; }
    void setEditable(bool value) { editable_ = value; }
    bool isPreviewed() const { return isPreviewed_; }
    void setIsPreviewed(bool value) { isPreviewed_ = value; }
    int32_t index() const { return index_; }
    void setIndex(int32_t value) { index_ = value; }
    // The factor from the current display units back to the units in which the
    // page was first laid out.
    double originalScale() const { return originalScale_; }

    const BackgroundHolderVOPtr& background() const { return background_; }
    // Replaces the background (fitted first when the page requires it) and
    // dispatches "backgroundChange"; the current value itself changes nothing.
    void setBackground(BackgroundHolderVOPtr value);

    const ElementList& holders() const { return holders_; }
    bool hasFullPage() const;
    int numImageHolders() const;
    int numEmptyImageHolders() const;
    std::vector<std::shared_ptr<HolderVO>> nonEmptyImageHolders() const;
    int numEditableHolders() const;
    virtual bool isImageUsed(int32_t imageId) const;

    virtual bool isUsingTemplate() const;
    virtual bool hasContent() const;
    virtual bool requireFittedBackground() const { return false; }
    // The page itself in element coordinates: (-displayX, -displayY, width, height).
    virtual platform::Rectangle viewableArea() const;
    // The viewable area in millimetres.
    platform::Rectangle printViewableArea() const;
    // (0, 0, displayWidth, displayHeight): the area a background covers.
    virtual platform::Rectangle backgroundArea() const;
    virtual std::string position() const { return RIGHT; }

    // Each pair may be set once; throws std::logic_error
    // "Dimensions already set, they cannot be set again directly", or
    // std::invalid_argument "Invalid dimensions: WxH".
    void setDislpayDimensions(double displayWidth, double displayHeight);
    void setPrintDimensions(double printW, double printH);

    // Takes newHolders as the element list (a leading background becomes the
    // page's background) and the template; dispatches "holdersChange" unless
    // newHolders is the page's own list.
    virtual void updateHolders(const ElementList& newHolders, TemplateVOPtr templateVO = nullptr);
    // Puts `replacement` in place of the first entry that is `previous` (the
    // same object); the views swap an element so. Dispatches nothing; false
    // when `previous` is not in the list.
    bool replaceElement(const model::IElementVOPtr& previous, model::IElementVOPtr replacement);
    // Renews every image holder with the next selection (none left: no photo).
    void updateImageHolders(const std::vector<std::shared_ptr<SelectionVO>>& images);
    // Multiplies sizes, display area and movable elements by scale; the design
    // scale is divided by it.
    virtual void rescalePage(double scale);
    // The page's status for printing (bits of PageStatusVO).
    PageStatusVO isValid(const ResolutionInfo& resolutionInfo) const;

    PageVOPtr clone(bool cloneHolders = true) const;

    // Appends the template's "design_template" element to parent; nothing when
    // the page has no template and forceData is false.
    utils::XMLNode getTemplateXML(utils::XMLNode parent, bool forceData) const;
    // Appends the "page" element to parent and returns it.
    virtual utils::XMLNode toXML(utils::XMLNode parent) const;
    virtual void fromXML(const utils::XMLSource& xml);

protected:
    // A new, empty page of the same class and size (used by clone).
    virtual PageVOPtr createInstance() const;
    // Subclass fields for clone; empty here.
    virtual void copyData(PageVO& clone, bool cloneHolders) const;

    // Sets the background without fitting and without event.
    void takeBackground(BackgroundHolderVOPtr value) { background_ = std::move(value); }
    // Appends to the element list without event.
    void appendElement(model::IElementVOPtr element) { holders_.push_back(std::move(element)); }
    ElementList& mutableHolders() { return holders_; }
    void setTemplateVO(TemplateVOPtr value) { template_ = std::move(value); }
    void setOriginalScale(double value) { originalScale_ = value; }

    // Writes the page element's content (attributes and children) into node.
    void writePageXML(utils::XMLNode node) const;
    // The two halves of writePageXML, for a page that adds attributes of its
    // own: they must come before the children when written as text.
    void writePageAttributes(utils::XMLNode node) const;
    void writePageChildren(utils::XMLNode node) const;
    void dispatchPageEvent(const char* type);

    double width_;
    double height_;

private:
    double displayWidth_;
    double displayHeight_;
    TemplateVOPtr template_;
    double displayX_;
    double displayY_;
    double printWidth_;
    double printHeight_;
    bool editable_ = false;
    bool isPreviewed_ = false;
    int32_t index_ = 0;
    BackgroundHolderVOPtr background_;
    ElementList holders_;
    double originalScale_ = 1;
};

}  // namespace project_designer::views::containers
