/*
 * Builds four settings sections (data updates, upload switches, clearing the cache, reset) from
 * their layouts and ties their controls to services or to the settings flow. Each
 * createContentView() inflates its layout, or throws, and sets the first state. After that the
 * sections differ: data updates refreshes at each enabling and may start a check, the upload
 * switches are written back at disabling, and the cache and reset buttons only hand a key to the
 * navigation process. Services are looked up at each use and may be absent, and the optional child
 * views are tested before use.
 */
#include "mobile/module/settings/view/SettingsSections.h"

#include <stdexcept>

#include "common/util/types/Lax.h"
#include "mobile/module/navigation/NavProcess.h"
#include "mobile/module/settings/view/SettingSwitchView.h"
#include "mobile/service/local/AppSettings.h"
#include "mobile/service/stock/sync/StockSynchroniser.h"
#include "mobile/service/stock/sync/SynchronisationEvent.h"
#include "mobile/service/stock/sync/UpdatesMonitor.h"
#include "mobile/ui/controls/Button.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/LinearViewFactory.h"
#include "mobile/ui/view/ViewInflater.h"
#include "mobile/util/FileCacheUtil.h"
#include "platform/framework/Injector.h"

namespace mobile::module::settings {

using service::stock::sync::SynchronisationEvent;

namespace {

// Inflates a section's layout or throws, so callers can use the result without a null test. The
// name is used only in the message; the type chooses the layout.
template <class Content>
std::shared_ptr<Content> inflateSection(mobile::ui::view::ViewInflater& inflater, const char* layout) {
    auto content = inflater.inflate<Content>();
    if (!content) throw std::logic_error(std::string("The layout ") + layout + " cannot be inflated");
    return content;
}

void setVisible(const std::shared_ptr<::ui::view::View>& view, bool visible) {
    if (view) view->setVisible(visible);
}

// A tap on `button` hands `key` to the screen's flow.
platform::ScopedConnection handOnTap(const std::shared_ptr<mobile::ui::controls::Button>& button,
                                     navigation::NavViewController& screen, const char* key) {
    // The connection holds a reference to the screen and the bare key pointer. It must therefore
    // be kept by the screen itself, as tap_ is, and the key must be a constant that lives on.
    if (!button || !button->clicked()) return {};
    return button->clicked()->connect([&screen, key](::ui::controls::BaseControl*) {
        // The process is asked for at the tap, not when connecting, so a screen that joins its
        // flow later still works; without a process the tap does nothing.
        if (auto process = screen.navProcess()) process->continueWithData(navigation::NavData(std::string(key)));
    });
}

}  // namespace

// --- data updates --------------------------------------------------------------------------

::ui::view::ViewPtr DataUpdateController::createContentView() {
    content_ = inflateSection<DataUpdateContent>(*inflater, "DataUpdateContent");
    updateScreen();
    return content_;
}

// Without a synchroniser this counts as nothing to update, so the no-updates panel shows.
bool DataUpdateController::hasEntitiesToUpdate() {
    auto synchroniser = injector().tryGet<service::stock::sync::StockSynchroniser>();
    return synchroniser && synchroniser->hasEntitiesToUpdate();
}

void DataUpdateController::enableController() {
    if (content_ && content_->allUpdatesButton && content_->allUpdatesButton->clicked())
        tap_ = content_->allUpdatesButton->clicked()->connect(
            [this](::ui::controls::BaseControl*) { dispatch<SynchronisationEvent>(SynchronisationEvent::UPDATE_ALL_REQUESTED); });
    // Shown afresh, since the stock may have changed between making the view and this enabling, or
    // since the last one.
    updateScreen();
    // With updates already known the button is showing, and a check would add nothing.
    if (hasEntitiesToUpdate()) return;
    auto monitor = injector().tryGet<service::stock::sync::UpdatesMonitor>();
    if (!monitor) return;
    // A failed check is not heard: the section stays as it was.
    auto id = std::make_shared<platform::ListenerId>();
    *id = eventMap().mapListener(eventDispatcher(), SynchronisationEvent::UPDATES_CHECK_COMPLETE, [this, id](platform::Event&) {
        // Copied first: the unmapping ends this listener.
        auto* self = this;
        const platform::ListenerId listener = *id;
        // Unmapped at the first completion, so that repeated enabling does not pile up listeners
        // that have already been answered.
        self->eventMap().unmapListener(listener);
        self->updateScreen();
    });
    // The listener is mapped and its id stored before the check starts, so even a completion sent
    // from within check() is heard and can unmap itself. Only a logic_error is caught; other
    // exceptions pass to the caller.
    try {
        monitor->check();
    } catch (const std::logic_error&) {
        // The monitor has not started (no settings yet): nothing to check with.
        eventMap().unmapListener(*id);
    }
}

void DataUpdateController::updateScreen() {
    if (!content_) return;
    const bool updates = hasEntitiesToUpdate();
    // The panel and the button with its title are opposites: one side shows, never both.
    setVisible(content_->noUpdatesPanel, !updates);
    setVisible(content_->allUpdatesButton, updates);
    setVisible(content_->updateTitleView, updates);
}

// --- upload settings ----------------------------------------------------------------------

::ui::view::ViewPtr UploadsSettingsController::createContentView() {
    using service::local::AppSettings;
    content_ = inflateSection<UploadsSettingsContent>(*inflater, "UploadsSettingsContent");
    auto settings = injector().tryGet<AppSettings>();
    // A missing settings service or a key never saved reads as off.
    auto read = [&](const char* key) {
        auto value = settings ? settings->getSetting(key) : std::nullopt;
        return value && common::util::types::Lax::toBoolean(platform::Value(*value));
    };
    // These two values are the baseline that disableController() compares the switches with.
    useMobileData_ = read(AppSettings::UPLOAD_USE_MOBILE_DATA);
    allowPause_ = read(AppSettings::UPLOAD_ALLOW_PAUSE);
    for (const auto& [row, on] : {std::pair{content_->useMobileDataSettingView, useMobileData_},
                                  std::pair{content_->uploadAllowPauseSettingView, allowPause_}}) {
        if (!row) continue;
        // The row type has room for an image, which these two settings do not use.
        setVisible(row->imageView, false);
        row->setOn(on);
    }
    return content_;
}

void UploadsSettingsController::disableController() {
    using service::local::AppSettings;
    auto settings = injector().tryGet<AppSettings>();
    // Without the settings service the baseline stays as it was, so an unsaved change still counts
    // as one at the next disabling.
    if (!content_ || !settings) return;
    auto saveChange = [&](const std::shared_ptr<SettingSwitchView>& row, bool read, const char* key) {
        // The switch itself is tested because isOn() is false without one: a setting read as on
        // would otherwise be overwritten with "false" by a row that has no switch.
        if (row && row->switchButton && row->isOn() != read) settings->save(key, row->isOn() ? "true" : "false");
    };
    saveChange(content_->useMobileDataSettingView, useMobileData_, AppSettings::UPLOAD_USE_MOBILE_DATA);
    saveChange(content_->uploadAllowPauseSettingView, allowPause_, AppSettings::UPLOAD_ALLOW_PAUSE);
    // What is saved is what the next disabling compares with.
    if (content_->useMobileDataSettingView) useMobileData_ = content_->useMobileDataSettingView->isOn();
    if (content_->uploadAllowPauseSettingView) allowPause_ = content_->uploadAllowPauseSettingView->isOn();
}

// --- clear cache --------------------------------------------------------------------------

::ui::view::ViewPtr ClearCacheController::createContentView() {
    content_ = inflateSection<ClearCacheContent>(*inflater, "ClearCacheContent");
    updateClearCacheTitle();
    auto cache = injector().tryGet<util::FileCacheUtil>();
    // Without a cache service the cache counts as unlocked and the button is offered.
    const bool locked = cache && cache->isCacheLocked();
    setVisible(content_->clearButton, !locked);
    if (content_->clearMessageView)
        content_->clearMessageView->setLocale(locked ? "cacheLockedForProduct" : "doYouWantToClearCache", {}, std::nullopt,
                                              true);
    // While locked, the button is both hidden and left unconnected. The lock is not read again, so
    // a later unlocking shows only when the view is made anew.
    if (!locked) tap_ = handOnTap(content_->clearButton, *this, DO_CLEAR_CACHE);
    return content_;
}

// Can be called again from outside to show the size after it has changed, and does nothing before
// the view exists. Without a cache service the title gets an empty size.
void ClearCacheController::updateClearCacheTitle() {
    if (!content_ || !content_->clearTitleView) return;
    auto cache = injector().tryGet<util::FileCacheUtil>();
    content_->clearTitleView->setLocale("clearCache",
                                        {::ui::localization::LocaleParam(cache ? cache->formattedSize() : std::string())});
}

// --- reset --------------------------------------------------------------------------------

::ui::view::ViewPtr ResetController::createContentView() {
    content_ = inflateSection<ResetContent>(*inflater, "ResetContent");
    // The reset section has no state to read: a missing button merely leaves tap_ empty.
    tap_ = handOnTap(content_->resetButton, *this, DO_RESET_DATA);
    return content_;
}

// --- views --------------------------------------------------------------------------------

void defineSettingsSectionViews(mobile::ui::view::ClassRegistry& registry) {
    using mobile::ui::view::childProperty;
    using mobile::ui::view::LayoutKind;
    // The four views share the linear container as their parent class. The property names below
    // are the ones layouts use; a child that is not given leaves its pointer null, hence the tests
    // above.
    const auto& linear = registry.of<::ui::view::LinearContainer>();
    registry.define<DataUpdateContent>("DataUpdateContent", &linear, LayoutKind::Linear, mobile::ui::view::linearViewFactory<DataUpdateContent>())
        .property("noUpdatesPanel", childProperty(&DataUpdateContent::noUpdatesPanel))
        .property("updateTitleView", childProperty(&DataUpdateContent::updateTitleView))
        .property("allUpdatesButton", childProperty(&DataUpdateContent::allUpdatesButton));
    registry
        .define<UploadsSettingsContent>("UploadsSettingsContent", &linear, LayoutKind::Linear,
                                        mobile::ui::view::linearViewFactory<UploadsSettingsContent>())
        .property("useMobileDataSettingView", childProperty(&UploadsSettingsContent::useMobileDataSettingView))
        .property("uploadAllowPauseSettingView", childProperty(&UploadsSettingsContent::uploadAllowPauseSettingView));
    registry.define<ClearCacheContent>("ClearCacheContent", &linear, LayoutKind::Linear, mobile::ui::view::linearViewFactory<ClearCacheContent>())
        .property("clearTitleView", childProperty(&ClearCacheContent::clearTitleView))
        .property("clearMessageView", childProperty(&ClearCacheContent::clearMessageView))
        .property("clearButton", childProperty(&ClearCacheContent::clearButton));
    registry.define<ResetContent>("ResetContent", &linear, LayoutKind::Linear, mobile::ui::view::linearViewFactory<ResetContent>())
        .property("resetButton", childProperty(&ResetContent::resetButton));
}

}  // namespace mobile::module::settings
