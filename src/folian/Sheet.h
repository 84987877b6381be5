#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "folian/interfaces/IFolian.h"
#include "folian/interfaces/IPageFlip.h"
#include "folian/interfaces/ISheet.h"
#include "project_designer/factories/CleanUpSupport.h"
#include "project_designer/factories/FactoryInjectable.h"
#include "project_designer/gui/FoldEffect.h"
#include "project_designer/views/containers/BackgroundHolderVO.h"

namespace folian {

class BookPageSprite;

// A leaf of the book (see ISheet): two live pages on two neighbouring book
// pages, made by draw() but loaded by the book's page loader. It announces
// its turn state ("status_change", leftToRightTurn the direction of the turn
// that just ended when it leaves "turning"), passes on its pages' five
// events, shades both pages along the fold, gives its editable pages a
// background and puts an edited page in place of the old one.
//
// Made by the factory (createSheet), drawn once by the book, given its fold
// shading (or, for a cover sheet, its cover graphics) once and cleaned up by
// the book. The sheet owns its flip animation and its live pages.
class Sheet : public interfaces::ISheet {
public:
    explicit Sheet(project_designer::factories::ComponentFactoryPtr factory);
    ~Sheet() override;

    bool hasTransparentBackground(bool even) const override;
    uint32_t getNumber(bool even) const override { return even ? pageNumber_ : pageNumber_ + 1; }
    void draw(interfaces::IFolian& book, const std::vector<BookPageVOPtr>& pagesData,
              std::shared_ptr<interfaces::IPageFlip> flip) final;
    bool isStiff() const override { return isStiff_; }
    std::shared_ptr<platform::Sprite> pageEven() const override;
    BookPageVOPtr pageDataEven() const override { return pagesData_[0]; }
    std::shared_ptr<platform::Sprite> pageOdd() const override;
    BookPageVOPtr pageDataOdd() const override { return pagesData_[1]; }
    const std::string& state() const override { return state_; }
    ISheet* stickPage() const override { return stickPage_; }
    void setStickPage(ISheet* sheet) override { stickPage_ = sheet; }
    double pageWidth() const override { return pageWidth_; }
    double pageHeight() const override { return pageHeight_; }
    void setState(const std::string& state) override;
    const std::vector<project_designer::views::components::PagePtr>& pages() const override { return pages_; }
    interfaces::IPageFlip& flipAnimation() const override { return *flipAnimation_; }

    uint32_t pageNumber() const { return pageNumber_; }
    // Fold shading along the spine: none with a stuck sheet or alpha below 0.01.
    virtual void initFoldFX(double alpha);
    // Each editable page takes the background.
    virtual void updateBackground(const project_designer::views::containers::BackgroundHolderVOPtr& bg);
    void cleanUp();

    project_designer::views::components::PagePtr getPage(bool even) const { return pages_[even ? 0 : 1]; }
    // Puts newPage in the place of the slot holding currentPageData (that very
    // object; else throws std::logic_error "Invalid BookPageVO"): its display
    // takes the old one's child position and transform, the effect layer's
    // children move over, the old page is cleaned up and "page_content_change"
    // is dispatched for the new page. The new page is not drawn or loaded.
    void updatePage(const BookPageVOPtr& currentPageData, const project_designer::views::components::PagePtr& newPage);

    // The fold shading, or none.
    const project_designer::gui::FoldEffect* foldEffect() const { return foldEffect_.get(); }

protected:
    std::shared_ptr<BookPageSprite> displayOf(size_t slot) const;

    std::vector<project_designer::views::components::PagePtr> pages_;
    std::vector<BookPageVOPtr> pagesData_;
    interfaces::IFolian* book_ = nullptr;
    project_designer::factories::ComponentFactoryPtr factory_;

private:
    void listenTo(const project_designer::views::components::PagePtr& page);

    ISheet* stickPage_ = nullptr;
    uint32_t pageNumber_ = 0;
    double pageWidth_ = 0;
    double pageHeight_ = 0;
    std::shared_ptr<interfaces::IPageFlip> flipAnimation_;
    std::string state_;
    bool isStiff_ = false;
    project_designer::factories::CleanUpSupport cleanUpSupport_;
    std::unique_ptr<project_designer::gui::FoldEffect> foldEffect_;
    bool cleanedUp_ = false;
};

using SheetPtr = std::shared_ptr<Sheet>;

}  // namespace folian
