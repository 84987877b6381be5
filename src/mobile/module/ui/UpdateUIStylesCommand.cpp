/*
 * Reloads the shared inflater from the provider's layout and the style picked by the event's file,
 * then sets the application-wide broken image graphic from the result.
 */
#include "mobile/module/ui/UpdateUIStylesCommand.h"

#include "mobile/controller/asset/GraphicAssetsManager.h"
#include "mobile/ui/UIEvent.h"
#include "mobile/ui/layout/IUILayoutStyleProvider.h"
#include "mobile/ui/view/ViewInflater.h"
#include "platform/framework/Injector.h"
#include "ui/view/ImageSource.h"

namespace mobile::module::ui {

void UpdateUIStylesCommand::execute() {
    auto provider = injector().get<mobile::ui::layout::IUILayoutStyleProvider>();
    auto inflater = injector().get<mobile::ui::view::ViewInflater>();
    inflater->load(provider->getLayout(), provider->getStyle(eventAs<mobile::ui::UIEvent>().cssFile()));
    // Has to follow load(), because the tint is looked up in the inflater's styles.
    setBrokenImageGraphic(*inflater);
}

void UpdateUIStylesCommand::setBrokenImageGraphic(const mobile::ui::view::ViewInflater& inflater) {
    auto graphics = injector().get<controller::asset::GraphicAssetsManager>();
    auto type = graphics->graphicLibrary().getGraphicType(BROKEN_IMAGE_GRAPHIC);
    ::ui::view::ImageSource::ErrorGraphicFactory make;
    // The factory holds its own copy of the type pointer, since it is called after this command
    // has ended. Without the graphic, make stays empty and is passed on as such.
    if (type) make = [type] { return type->newInstance(); };
    // The retailer's colour as the styles just loaded give it.
    auto colour = inflater.getStyleValue("Retailer", "brokenImageColor");
    ::ui::view::ImageSource::setErrorContentGraphic(std::move(make), colour ? static_cast<int>(*colour) : -1);
}

}  // namespace mobile::module::ui
