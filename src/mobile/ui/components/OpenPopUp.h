#pragma once

#include <functional>
#include <memory>

#include "mobile/ui/dialogues/AlertCallbackDelegate.h"
#include "mobile/ui/view/ViewInflater.h"

namespace mobile::ui::components {

// A new pop-up of class D for a control that opens one per click: cancelable
// (the back key closes it), telling `onDismissed` the data of its dismissal
// and disposing itself after that. The control keeps the last one until it
// opens the next, since the pop-up is still ending when it tells.
template <class D>
std::shared_ptr<D> openPopUp(view::ViewInflater& inflater,
                             std::function<void(const ::ui::view::AdapterItem&)> onDismissed) {
    auto popUp = inflater.inflate<D>();
    if (!popUp) return nullptr;
    popUp->setCancelable(true);
    auto delegate = std::make_shared<dialogues::AlertCallbackDelegate>(true);
    delegate->setDismissedCallback(std::move(onDismissed));
    popUp->setDelegate(delegate);
    return popUp;
}

}  // namespace mobile::ui::components
