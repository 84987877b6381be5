#pragma once

#include <memory>

#include "folian/model/EditPageInfo.h"
#include "mobile/module/product/util/IEditablePageController.h"
#include "mobile/ui/controller/OverlayViewController.h"
#include "mobile/ui/dialogues/PromptOption.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Signal.h"
#include "project_designer/views/containers/BackgroundHolderVO.h"

namespace folian {
class Photobook;
}
namespace mobile::model::transient {
class Background;
class CartItemPhotoBook;
}  // namespace mobile::model::transient
namespace mobile::ui::dialogues {
class CommunicationProxy;
}
namespace mobile::module::product::util {
class PageEditManager;
class PageEditor;
}  // namespace mobile::module::product::util
namespace platform {
class Tween;
}

namespace mobile::module::product::view::bookDesigner {

// The overlay in which one page of a photo book is edited: the book hands
// it a copy of the page (Photobook::prepareForEditing) and the page edit
// manager does the layout, template, picture and text work. It decides
// what a book page offers (the cover layouts on a cover, the page layouts
// elsewhere, templates only on inner pages of a book that is not lay-flat,
// neither where the book forbids layout changes), asks whether a chosen
// background is for this page or all pages (covers: this page), and on
// leaving hands the copy back to the book (save after a change) or throws
// it away (save without change, back). Back after a change asks first; the
// overlay closes only by finishing.
//
//   auto editor = alerts->showOverlayViewContoller<BookPageEditorController>(false);
//   editor->init(book, book->prepareForEditing(page));
//   editor->show();
class BookPageEditorController : public mobile::ui::controller::OverlayViewController,
                                 public util::IEditablePageController {
public:
    static const mobile::ui::dialogues::PromptOptionPtr ALL_PAGES;
    static const mobile::ui::dialogues::PromptOptionPtr CURRENT_PAGE;
    // Seconds the page takes to move to a new fit once editing runs.
    static constexpr double FIT_DURATION = 0.25;

    explicit BookPageEditorController(platform::Injector& injector);
    ~BookPageEditorController() override;

    // Before show().
    void init(std::shared_ptr<folian::Photobook> photoBook, folian::model::EditPageInfoPtr editPageInfo);

    // IEditablePageController
    std::shared_ptr<util::PageEditingScreen> editScreen() const override { return screen_; }
    std::shared_ptr<platform::Sprite> editableContentContainer() const override;
    std::shared_ptr<designScreenTabMenu::DesignScreenTabMenuController> designScreenTabMenuController() const override {
        return tabMenu_;
    }
    ::layout::pageLayout::OrganiserList pageLayoutOrganisers() const override { return organisers_; }
    project_designer::views::components::PagePtr editPage() const override;
    project_designer::views::containers::PageVOPtr originalPageData() const override;
    void pageModified() override { contentChanged_ = true; }

    void save();
    void back();

    // What the editor offers and holds (for the designer and tests).
    bool hasTemplateSupport() const { return hasTemplateSupport_; }
    bool isContentChanged() const { return contentChanged_; }
    const project_designer::views::containers::BackgroundHolderVOPtr& pagesBackground() const { return pagesBg_; }
    const std::shared_ptr<util::PageEditor>& pageEditor() const { return pageEditor_; }
    const std::shared_ptr<util::PageEditManager>& manager() const { return manager_; }

protected:
    ::ui::view::ViewPtr loadView() override;
    bool alertCancelable() const override { return true; }
    void enableController() override;
    bool viewWillBeCancelled() override;
    void onDispose() override;

private:
    void fitPage();
    void chooseBackground(const std::shared_ptr<model::transient::Background>& background);
    void applyBackground(const mobile::ui::dialogues::PromptOptionPtr& option);
    void finish();
    std::shared_ptr<model::transient::CartItemPhotoBook> item() const;

    std::shared_ptr<mobile::ui::dialogues::CommunicationProxy> alerts_;
    std::shared_ptr<util::PageEditManager> manager_;
    std::shared_ptr<util::PageEditingScreen> screen_;
    std::shared_ptr<util::PageEditor> pageEditor_;
    std::shared_ptr<designScreenTabMenu::DesignScreenTabMenuController> tabMenu_;
    ::layout::pageLayout::OrganiserList organisers_;
    std::shared_ptr<folian::Photobook> book_;
    folian::model::EditPageInfoPtr info_;
    std::shared_ptr<model::transient::Background> focusedBackground_;
    project_designer::views::containers::BackgroundHolderVOPtr pagesBg_;
    std::shared_ptr<platform::Tween> fit_;
    std::vector<platform::ScopedConnection> connections_;
    bool isEditingEnabled_ = false;
    bool isSavingChanges_ = false;
    bool contentChanged_ = false;
    bool hasTemplateSupport_ = false;
    bool finished_ = false;
    platform::Lifetime life_;
};

}  // namespace mobile::module::product::view::bookDesigner
