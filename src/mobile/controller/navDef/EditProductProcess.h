#pragma once

#include <memory>

#include "mobile/controller/navDef/Flow.h"
#include "mobile/model/transient/CartItem.h"

namespace mobile::model {
class ShoppingCart;
class Stock;
}
namespace mobile::util {
class FileCacheUtil;
}
namespace mobile::ane {
class ImageAssistant;
}
namespace project_designer::views::containers {
class CalendarDataVO;
}

namespace mobile::controller::navDef {

// The editor of the cart's current item: the designer of its family (prints
// editor, book, calendar, card, personalised style, single-view designer),
// the initial quantity where the product has price breaks, paper selection
// after a designer, and the save through the cart module. Per family (a new
// item; an existing one skips the quantity and start-date screens): "D"
// quantity (several price breaks), prints editor, save; "F", "L", "Q", "C",
// "G", "Y" designer, paper, quantity, save; "S" start date, calendar
// designer, paper, quantity, save.
//
// - Back from a designer, or leaving the flow for another, asks before
//   changes are thrown away ("discardChangesAndGoBack" /
//   "discardChangesAndLeave", NO, YES); YES restores the item's design.
// - A save sends "cartItemSaveRequested" once; only the first answer
//   carrying this flow's item counts ("cartItemSaved" finishes,
//   "cartItemSaveError" alerts and lets the user save again); further
//   continues while a save is pending send nothing.
// - The flow holds a disk-cache lock for its whole life.
class EditProductProcess : public Flow {
public:
    BRISOLA_NAV_CLASS(EditProductProcess, Flow)
    explicit EditProductProcess(platform::Injector& injector);
    ~EditProductProcess() override;

    void start() override;
    void continueWithData(const NavData& data = {}) override;
    void navigateBack() override;
    bool isSavePending() const { return savePending_; }

protected:
    void onNavControllerCreated(NavViewController& controller, bool isNavBack) override;
    void onChildProcessFinished(NavProcess& process) override;
    void onLeaveProcessRequested() override;
    void onProcessTerminated() override;

private:
    void designerStep(const char* screen);
    void save();
    void onSaved();
    void onSaveError();
    void stopListeningToSave();
    void confirmDiscard(bool back);
    void proceed(bool back);
    bool onDesigner() const;
    bool manyPriceBreaks() const;

    std::shared_ptr<model::ShoppingCart> shoppingCart_;
    std::shared_ptr<model::Stock> stock_;
    std::shared_ptr<util::FileCacheUtil> fileCache_;
    std::shared_ptr<mobile::ane::ImageAssistant> imageAssistant_;
    model::transient::CartItemPtr item_;
    bool newProject_ = false;
    bool prints_ = false;
    bool ownsOrganiser_ = false;
    bool cacheLocked_ = false;
    bool savePending_ = false;
    std::shared_ptr<project_designer::views::containers::CalendarDataVO> calendar_;
    platform::ListenerId saved_ = 0;
    platform::ListenerId saveError_ = 0;
    platform::ListenerId accessError_ = 0;
};

}  // namespace mobile::controller::navDef
