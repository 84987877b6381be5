/*
 * Draws the cells of a calendar page: a day name, a date with an optional photo, and a small month
 * grid. Every draw() places the view from its value object, creates missing text fields and
 * refills the ones it has, so it can be called again after the value object changes. The date cell
 * also reports "draw_complete", at once when it has no photo and otherwise through its image
 * holder, whose events it passes on. The mini grid scales its texts with fitTextIntoBox().
 */
#include "project_designer/views/containers/holders/calendar/CalendarCellHolders.h"

#include <algorithm>

#include "project_designer/events/DesignerErrorEvent.h"
#include "project_designer/events/UtilEvent.h"
#include "project_designer/factories/ComponentFactory.h"
#include "project_designer/views/containers/display/AbstractSprite.h"
#include "project_designer/views/containers/holders/BorderHolder.h"

namespace project_designer::views::containers::holders::calendar {

using events::DesignerErrorEvent;
using events::UtilEvent;

std::shared_ptr<platform::TextField> makeCalendarText(bool wordWrap) {
    auto field = std::make_shared<platform::TextField>();
    field->setAutoSize(platform::TextFieldAutoSize::Left);
    field->setWordWrap(wordWrap);
    field->setMultiline(true);
    field->setSelectable(false);
    return field;
}

void fitTextIntoBox(platform::TextField& field, const platform::TextFormat& format, const std::string& text, double x,
                    double y, double width, double height) {
    // A field used before still carries its last factor. It must be back at 1 so that the sizes
    // measured below are unscaled.
    field.setScaleX(1);
    field.setScaleY(1);
    field.setDefaultTextFormat(format);
    field.setText(text);
    const double line = field.getLineMetrics(0).height();
    const double f = line > 0 ? height / line : 1;
    field.setX(x + (width - f * field.width()) / 2);
    field.setY(y + (height - f * field.height()) / 2);
    // The scale is set last, because the field's width and height above are already multiplied by
    // f and would otherwise count it twice.
    field.setScaleX(f);
    field.setScaleY(f);
}

DayCellHolder::DayCellHolder(factories::ComponentFactoryPtr cf, std::shared_ptr<platform::Sprite> view, DayCellVOPtr vo)
    : FactoryInjectable(std::move(cf), std::move(view)), vo_(std::move(vo)) {}

void DayCellHolder::draw(const std::string& dayLabel) {
    view()->setX(vo_->x());
    view()->setY(vo_->y());
    view()->setWidth(vo_->width());
    view()->setHeight(vo_->height());
    if (!label_) {
        label_ = makeCalendarText(true);
        view()->addChild(label_);
    }
    // Width, format and text come before the y position, since wrapping decides the label's
    // height: a label 16 high in a cell 40 high is put at y 12.
    label_->setWidth(vo_->width());
    if (vo_->style) label_->setDefaultTextFormat(vo_->style->toTextFortmat());
    label_->setText(dayLabel);
    label_->setY((vo_->height() - label_->height()) / 2);
}

DateCellHolder::DateCellHolder(factories::ComponentFactoryPtr cf, std::shared_ptr<platform::Sprite> view,
                               DateCellVOPtr vo)
    : FactoryInjectable(std::move(cf), std::move(view)), vo_(std::move(vo)) {}

// The relays capture this, so they must not outlive the cell.
DateCellHolder::~DateCellHolder() { relays_.cleanup(); }

void DateCellHolder::draw() {
    view()->setX(vo_->x());
    view()->setY(vo_->y());
    view()->setWidth(vo_->width());
    view()->setHeight(vo_->height());
    // A cell without a date draws nothing but still reports completion, so a listener waiting on
    // it is answered.
    if (vo_->date < 1) {
        dispatch<UtilEvent>(UtilEvent::DRAW_COMPLETE);
        return;
    }
    if (!dateText_) {
        dateText_ = makeCalendarText(false);
        view()->addChild(dateText_);
    }
    if (vo_->style) dateText_->setDefaultTextFormat(vo_->style->toTextFortmat());
    dateText_->setText(std::to_string(vo_->date));
    dateText_->setY(vo_->paddingTop - 2);
    // Placed from the right edge once the text's width is known: a cell 100 wide, text 20 wide and
    // padding 5 give x 77.
    dateText_->setX(vo_->width() - dateText_->width() - vo_->paddingRight + 2);
    if (!vo_->holderVO) {
        removeImageHolder();
        dispatch<UtilEvent>(UtilEvent::DRAW_COMPLETE);
        return;
    }
    if (!imageHolder_) {
        imageHolder_ = factory()->createBorderHolder();
        // Index 0 puts the photo beneath the date text, which was added before it.
        view()->addChildAt(imageHolder_->view(), 0);
        auto relay = [this](platform::Event& e) { dispatchEvent(e.clone()); };
        relays_.make(*imageHolder_, UtilEvent::DRAW_COMPLETE, relay);
        relays_.make(*imageHolder_, DesignerErrorEvent::ERROR, relay);
    }
    imageHolder_->setElementVO(vo_->holderVO);
    // No completion is dispatched here: it comes from the image holder through the relay, which is
    // why the relays are made before this call.
    imageHolder_->draw();
}

void DateCellHolder::removeImageHolder() {
    if (!imageHolder_) return;
    // The relays go first, so events raised by the holder's clean-up are not passed on as the
    // cell's own.
    relays_.cleanup();
    auto holder = std::move(imageHolder_);
    holder->cleanUp();
    // The holder's clean-up may already have detached its view, so removal depends on a parent
    // still being there.
    if (holder->view()->parent()) view()->removeChild(holder->view());
}

void DateCellHolder::cleanUp() {
    // The photo is removed while the cell's view is still in use, before the base class cleans up.
    // Dropping dateText_ makes the next draw create a new field.
    removeImageHolder();
    FactoryInjectable::cleanUp();
    dateText_.reset();
}

MiniGridHolder::MiniGridHolder(factories::ComponentFactoryPtr cf, std::shared_ptr<platform::Sprite> view,
                               MiniGridVOPtr vo)
    : FactoryInjectable(std::move(cf), std::move(view)), vo_(std::move(vo)) {}

void MiniGridHolder::draw() {
    view()->setX(vo_->x());
    view()->setY(vo_->y());
    view()->setWidth(vo_->width());
    view()->setHeight(vo_->height());
    const auto format = vo_->gridStyle()->toTextFortmat();
    const auto& settings = *vo_->settings();
    // Fields are made at the first draw only. Later draws index the cells by these lists, so the
    // number of cells and which dates are blank must stay the same.
    if (!made_) {
        made_ = true;
        header_ = makeCalendarText(false);
        view()->addChild(header_);
        for (size_t i = 0; i < vo_->dayCells().size(); ++i) dayTexts_.push_back(view()->addChild(makeCalendarText(false)));
        // A blank date gets a null entry rather than none, so that index i means the same cell in
        // both lists.
        for (const auto& cell : vo_->dateCells())
            dateTexts_.push_back(cell->date > 0 ? view()->addChild(makeCalendarText(false)) : nullptr);
    }
    fitTextIntoBox(*header_, format, settings.getMonthText(vo_->month()), 0, vo_->headerY(), vo_->width(),
                   vo_->gridStyle()->size);
    for (size_t i = 0; i < dayTexts_.size(); ++i) {
        const auto& cell = vo_->dayCells()[i];
        fitTextIntoBox(*dayTexts_[i], format, settings.getShortDayText(cell->day), cell->x(), cell->y(), cell->width(),
                       cell->height());
    }
    for (size_t i = 0; i < dateTexts_.size(); ++i) {
        if (!dateTexts_[i]) continue;
        const auto& cell = vo_->dateCells()[i];
        fitTextIntoBox(*dateTexts_[i], format, std::to_string(cell->date), cell->x(), cell->y(), cell->width(),
                       cell->height());
    }
}

}  // namespace project_designer::views::containers::holders::calendar
