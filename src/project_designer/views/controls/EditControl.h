#pragma once

#include <memory>

#include "project_designer/factories/FactoryInjectable.h"
#include "project_designer/views/containers/HolderVO.h"

namespace project_designer::views::controls {

// What the presenter needs of an edit control: a dialogue with a preview
// space of its own, shown and hidden, given the copy of the holder to edit.
class IEditControl {
public:
    virtual ~IEditControl() = default;
    virtual double holderSpaceWidth() const = 0;
    virtual double holderSpaceHeight() const = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void cleanUp() = 0;
    virtual void setHolderData(const containers::HolderVOPtr& vo) = 0;
};

// The base edit control: a preview space of 100 x 100 until a subclass knows
// its own (setHolderSpaceAvailable). It dispatches "creation_complete"
// (UtilEvent) from show() at once, and "finish" (EditEvent) without a
// result, so nothing is written back; the application's photo editor
// replaces both with its dialogue's.
class EditControl : public factories::FactoryInjectable, public IEditControl {
public:
    EditControl(factories::ComponentFactoryPtr factory, std::shared_ptr<platform::Sprite> view);

    double holderSpaceWidth() const override { return holderSpaceWidth_; }
    double holderSpaceHeight() const override { return holderSpaceHeight_; }
    void show() override;
    void hide() override;
    void cleanUp() override { FactoryInjectable::cleanUp(); }
    void setHolderData(const containers::HolderVOPtr&) override {}

    void dispatchCancelHandler();
    virtual void dispatchFinishHandler();

protected:
    void setHolderSpaceAvailable(double spaceWidth, double spaceHeight);

private:
    double holderSpaceWidth_ = 100;
    double holderSpaceHeight_ = 100;
};

using EditControlPtr = std::shared_ptr<EditControl>;

}  // namespace project_designer::views::controls
