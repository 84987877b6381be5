#pragma once

#include <functional>
#include <memory>

#include "project_designer/factories/CleanUpSupport.h"
#include "project_designer/factories/ComponentFactory.h"
#include "project_designer/views/controls/EditControl.h"

namespace project_designer::views::containers::holders {
class BorderHolder;
}

namespace project_designer::views::controls {

class IEditControlPresenter {
public:
    virtual ~IEditControlPresenter() = default;
    virtual void editHolder(std::shared_ptr<containers::holders::BorderHolder> holder,
                            std::function<void()> onHolderModified) = 0;
    virtual void cleanUp() = 0;
};

// Runs the round trip of editing one image holder's photo: the edit control
// (made by the factory at the first edit, reused until cleanUp) gets a copy
// of the holder fitted to its preview space each time it reports
// "creation_complete"; nothing on the page changes until "finish", which
// writes the edited filters and inside geometry back (scaled from the
// preview's frame to the holder's) and calls the callback. "cancel" writes
// nothing. Either ends the edit: the control is hidden, target and callback
// forgotten. A second editHolder while editing replaces both.
class EditControlPresenter : public IEditControlPresenter {
public:
    static constexpr const char* ERROR_NULL_HOLDER = "The holder to edit cannot be null";

    explicit EditControlPresenter(factories::ComponentFactoryPtr factory);
    ~EditControlPresenter() override;

    // Throws std::invalid_argument with ERROR_NULL_HOLDER for no holder.
    void editHolder(std::shared_ptr<containers::holders::BorderHolder> holder,
                    std::function<void()> onHolderModified) override;
    void cleanUp() override;

    const EditControlPtr& editControl() const { return editControl_; }
    const std::shared_ptr<containers::holders::BorderHolder>& targetHolder() const { return targetHolder_; }

private:
    void creationComplete();
    void finished(platform::Event& event);
    void endEdit();

    factories::ComponentFactoryPtr factory_;
    EditControlPtr editControl_;
    std::shared_ptr<containers::holders::BorderHolder> targetHolder_;
    std::function<void()> onHolderModified_;
    factories::CleanUpSupport listeners_;
};

}  // namespace project_designer::views::controls
