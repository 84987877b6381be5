#include "mobile/module/ui/UpdateUIStylesCommand.h"

#include "mobile/ui/style/UIEvent.h"
#include "mobile/ui/layout/IUILayoutStyleProvider.h"
#include "mobile/ui/view/ViewInflater.h"
#include "platform/framework/Injector.h"

namespace mobile::module::ui {

void UpdateUIStylesCommand::execute() {
    auto provider = injector().get<mobile::ui::layout::IUILayoutStyleProvider>();
    injector().get<mobile::ui::view::ViewInflater>()->load(provider->getLayout(),
                                                           provider->getStyle(eventAs<mobile::ui::style::UIEvent>().cssFile()));
}

}  // namespace mobile::module::ui
