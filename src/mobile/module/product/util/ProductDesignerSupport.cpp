/*
 * Serves the product designer screens: it reads their title from a cart item, leads the customer
 * out of an unsupported product, and switches template-text rendering on and off.
 * TemplateTextRendering keeps the renderer only between a successful start() and the next
 * finish(), so the pointer itself is the on/off state. The leave action can run after the call has
 * returned, so it depends on the caller's `alive` token.
 */
#include "mobile/module/product/util/ProductDesignerSupport.h"

#include <stdexcept>

#include "common/util/logging/Log.h"
#include "mobile/model/domain/Product.h"
#include "mobile/model/transient/CartItem.h"
#include "mobile/model/transient/ProductPriceBreaksLks.h"
#include "mobile/module/design/util/DesignSession.h"
#include "mobile/module/navigation/NavProcess.h"
#include "mobile/module/navigation/NavViewController.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "platform/framework/Injector.h"
#include "project_designer/views/containers/holders/ISVGTextRenderingSession.h"

namespace mobile::module::product::util {

std::optional<std::string> firstProductTitleLocale(const model::transient::CartItem* item) {
    auto first = item ? item->getFirstProduct() : nullptr;
    // An empty id counts as no id. firstProductTitle makes no such test and passes an empty title
    // on.
    if (!first || !first->getProduct() || first->getProduct()->brisolaIdTitle.empty()) return std::nullopt;
    return first->getProduct()->brisolaIdTitle;
}

std::optional<std::string> firstProductTitle(const model::transient::CartItem* item) {
    auto first = item ? item->getFirstProduct() : nullptr;
    if (!first || !first->getProduct()) return std::nullopt;
    return first->getProduct()->title;
}

void leaveUnsupportedProduct(navigation::NavViewController& designer, const std::weak_ptr<void>& alive) {
    auto alerts = designer.controllerInjector().tryGet<mobile::ui::dialogues::CommunicationProxy>();
    // The screen is held as a raw pointer, so the token has to be tested before the screen is
    // touched, and it must expire no later than the screen does.
    auto leave = [screen = &designer, alive] {
        if (alive.expired()) return;
        if (auto process = screen->navProcess()) process->navigateBack();
    };
    if (alerts) alerts->show("productNotSupported", std::string("errorLoadingProduct"), std::nullopt, leave);
    else leave();
}

void TemplateTextRendering::start(platform::Injector& injector, const std::shared_ptr<design::util::DesignSession>& session) {
    // Pairs every switch-on with a switch-off when start() is called again; a restart that fails
    // therefore leaves rendering off.
    finish();
    auto renderer = injector.tryGet<project_designer::views::containers::holders::ISVGTextRenderingSession>();
    if (!renderer || !session) return;
    // The session's files while it lasts; none once it went.
    std::weak_ptr<design::util::DesignSession> weak = session;
    try {
        renderer->prepareForRendering([weak](const std::string& url) -> std::optional<std::filesystem::path> {
            auto lasting = weak.lock();
            return lasting ? lasting->localFileForDesignAsset(url) : std::nullopt;
        });
    } catch (const std::logic_error& e) {
        common::util::logging::Log::w(std::string("Template texts are not rendered: ") + e.what(), "TemplateTextRendering");
        return;
    }
    // Kept only after the preparation succeeded, so a refused start leaves active() false and
    // finish() cannot end another screen's rendering.
    renderer_ = std::move(renderer);
}

void TemplateTextRendering::finish() {
    if (!renderer_) return;
    // The member is emptied before the call, so a nested finish() returns at once.
    auto renderer = std::move(renderer_);
    renderer_.reset();
    renderer->finishRendering();
}

}  // namespace mobile::module::product::util
