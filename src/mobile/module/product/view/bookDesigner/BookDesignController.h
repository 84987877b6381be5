#pragma once

#include <memory>
#include <optional>
#include <string>

#include "mobile/module/product/util/ProductDesignerSupport.h"
#include "mobile/module/product/vo/PageHolderAlbumImage.h"
#include "mobile/module/ui/NavScreenController.h"
#include "platform/core/Lifetime.h"
#include "platform/tween/Tween.h"
#include "ui/view/Placeholder.h"
#include "ui/view/TextView.h"

namespace mobile::ui::view {
class ClassRegistry;
}
namespace mobile::model::transient {
class CartItemPhotoBook;
}
namespace mobile::module::design::util {
class DesignSession;
}
namespace mobile::module::product::util::layout {
class BookAutoLayout;
}
namespace project_designer::utils {
class IProjectValidation;
}
namespace project_designer::views::containers {
class BookDataVO;
}
namespace folian {
class Photobook;
}
namespace mobile::module::product::view::help {
class BookDesignHelpOverlayController;
}

namespace mobile::module::product::view::bookDesigner {

class BookPageEditorController;

// The book designer's frame (tablets "BookDesignScreen", phones
// "-Landscape" with the buttons in the header, "-Portrait" with arrange and
// save in a footer): the book's area and the area whose size sets the
// design session's asset size.
class BookDesignScreen : public mobile::ui::view::NavigableScreen {
public:
    using NavigableScreen::NavigableScreen;
    mobile::ui::controls::ButtonPtr saveChangesButton;
    mobile::ui::controls::ButtonPtr arrangeButton;
    mobile::ui::controls::ButtonPtr infoButton;
    std::shared_ptr<::ui::view::Placeholder> designContainer;
    std::shared_ptr<::ui::view::Placeholder> editArea;
};

// The tab beside a page of the open spread that shows its label.
class PageNumberIndicator : public ::ui::view::ViewContainer {
public:
    using ViewContainer::ViewContainer;
    std::shared_ptr<::ui::view::TextView> pageText;
};

// The photo-book designer: a new book is laid out automatically behind a
// wait panel, a saved one rebuilt from its design; the book is shown as a
// page-turning book whose pages carry their labels; the arrange button
// opens the picture arrangement and lays the changed pages out again;
// save validates the book, hands its design to the cart item and
// continues the flow. A product that cannot be designed (no book, no
// cover, a design the book refuses) is reported and the flow goes back
// with the item unchanged.
class BookDesignController : public ui::NavScreenController {
public:
    BRISOLA_NAV_CLASS(BookDesignController, NavScreenController)
    explicit BookDesignController(platform::Injector& injector);
    ~BookDesignController() override;

    // The label of page i of a book: "frontCover" before the first inner
    // page, "backCover" from its end, nothing for the blank left-hand pages
    // of a single-sided book, else "pageNum" with the page number.
    struct PageLabel {
        std::string key;
        std::optional<int> number;
    };
    static std::optional<PageLabel> pageLabel(int index, int pageCount, int startPageIndex, int endPageIndex,
                                              bool singleSide);

    // The arrangement's entries for the book's pages, as the arrange screen gets them.
    vo::PageHolderList arrangeEntries() const;

    const std::shared_ptr<folian::Photobook>& book() const { return book_; }
    const std::shared_ptr<project_designer::views::containers::BookDataVO>& bookData() const { return data_; }
    const std::shared_ptr<BookDesignScreen>& screen() const { return screen_; }
    void save();
    void arrange();
    // Opens the page editor on the book's page (none while a page is being
    // edited, or for a page number outside the book).
    std::shared_ptr<BookPageEditorController> editPage(int pageNumber);
    // The photo-book help while it shows.
    const std::shared_ptr<help::BookDesignHelpOverlayController>& helpOverlay() const { return help_; }

protected:
    std::optional<std::string> titleLocale() const override;
    std::optional<std::string> title() const override;
    std::shared_ptr<mobile::ui::view::NavigableScreen> createNavScreen() override;
    void enableController() override;
    void disableController() override;
    void onDispose() override;

private:
    void load();
    void draw();
    void drawBook();
    void labelPages();
    void placePageNumbers();
    void placePageNumber(size_t side, int page);
    void refused(const std::string& why);
    void showHelp();
    void showLoadError();
    std::shared_ptr<model::transient::CartItemPhotoBook> item() const;

    std::shared_ptr<BookDesignScreen> screen_;
    std::shared_ptr<project_designer::views::containers::BookDataVO> data_;
    std::shared_ptr<folian::Photobook> book_;
    std::shared_ptr<util::layout::BookAutoLayout> autoLayout_;
    std::shared_ptr<project_designer::utils::IProjectValidation> validation_;
    std::shared_ptr<design::util::DesignSession> session_;
    util::TemplateTextRendering textRendering_;
    bool ready_ = false;
    platform::TweenPtr drawLater_;
    std::shared_ptr<help::BookDesignHelpOverlayController> help_;
    platform::ScopedConnection helpRemoved_;
    std::vector<platform::Subscription> subscriptions_;
    std::vector<platform::ScopedConnection> clicks_;
    platform::ScopedConnection firstRender_;
    // The right-hand page's indicator first, then the left-hand one's.
    std::shared_ptr<PageNumberIndicator> indicators_[2];
    platform::DisplayObjectPtr indicatorShown_[2];
    bool missingHolderErrorShown_ = false;
    // The load error and the help show one at a time: whichever comes second waits.
    bool loadErrorOpen_ = false;
    bool loadErrorWaiting_ = false;
    bool helpWaiting_ = false;
    bool fastFrameRate_ = false;
    bool refused_ = false;
    bool bookDrawn_ = false;
    platform::Lifetime life_;
};

void defineBookDesignViews(mobile::ui::view::ClassRegistry& registry);

}  // namespace mobile::module::product::view::bookDesigner
