/*
 * Connects the two lists of the selection screen, sources and albums, to the objects that hold
 * their rules. The controllers keep no selection of their own: a tap on a row goes to choice_, and
 * its signals lead back to showMarks() or show(), which copy its state into the adapter and views.
 * Both redraw methods do nothing until loadView() has set list_, so the choices may change before
 * a view exists. onDispose() cuts the connections before the adapter is disposed.
 */
#include "mobile/module/selectMedia/AlbumChoiceControllers.h"

#include "mobile/ane/ImageAssistant.h"
#include "mobile/ane/events/ImageAssistantEvent.h"
#include "mobile/model/Stock.h"
#include "mobile/model/domain/GeneralSettings.h"
#include "mobile/model/transient/CatalogueValues.h"
#include "mobile/module/albumSource/SourceManager.h"
#include "mobile/module/events/EventsEditorController.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/ViewInflater.h"
#include "platform/framework/Injector.h"

namespace mobile::module::selectMedia {

namespace {

// Returns a function, not a value, so the album list reads the setting anew at each call. The
// source list calls the result once in its constructor and keeps that answer. Without stock or
// general settings, events count as not allowed.
std::function<bool()> eventsAllowedIn(platform::Injector& injector) {
    auto stock = injector.tryGet<model::Stock>();
    return [stock] { return stock && stock->generalSettings() && stock->generalSettings()->allowEvents; };
}

mobile::ui::view::ListConfig rowsOf(const mobile::ui::view::ViewClass& rowClass) {
    return mobile::ui::view::ListConfig(rowClass);
}

}  // namespace

// --- sources -------------------------------------------------------------------

AlbumSourceSelectionController::AlbumSourceSelectionController(platform::Injector& injector)
    : ViewController(injector),
      choice_(std::make_unique<AlbumSourceChoice>(injector.get<albumSource::SourceManager>(), eventsAllowedIn(injector)())),
      adapter_(injector.get<mobile::ui::view::ListAdapter>()) {}

// Needed before the view is loaded if the rows are to reflect this destination and mode, because
// loadView() reads the listed sources once.
void AlbumSourceSelectionController::init(ISelectMediaDestination& destination, int mode) {
    choice_->init(destination, mode);
}

::ui::view::ViewPtr AlbumSourceSelectionController::loadView() {
    list_ = inflater->inflate<AlbumSourceSelection>();
    if (!list_ || !list_->sourcesList) throw std::logic_error("The source list's layout AlbumSourceSelection cannot be inflated");
    adapter_->setConfig(rowsOf(mobile::ui::view::ClassRegistry::shared().of<AlbumSourceView>()));
    auto items = std::make_shared<mobile::ui::view::ItemList>();
    for (const auto& source : choice_->listed()) items->push_back(source);
    adapter_->setItems(items);
    list_->sourcesList->setAdapter(adapter_);
    connections_.emplace_back(adapter_->itemClicked().connect([this](mobile::ui::view::ItemView* row) {
        auto* cell = dynamic_cast<AlbumSourceView*>(row);
        if (cell && cell->source) choice_->tap(cell->source);
        // Runs even when the tap changed nothing, so the mark shown is the one choice_ holds and
        // not simply the row last touched.
        showMarks();
    }));
    // Covers changes of the source that do not start with a tap on a row.
    connections_.emplace_back(choice_->selectionChanged().connect([this](const AlbumSourceChoice::AlbumSourcePtr&) { showMarks(); }));
    showMarks();
    return list_;
}

void AlbumSourceSelectionController::enable() {
    choice_->enable();
    showMarks();
}

void AlbumSourceSelectionController::showMarks() {
    if (!list_) return;
    const auto& marked = choice_->marked();
    // An empty item stands for no marked source and takes the mark off the list.
    adapter_->setSelectedItem(marked ? ::ui::view::AdapterItem(marked) : ::ui::view::AdapterItem());
}

void AlbumSourceSelectionController::onDispose() {
    // The handlers capture this and use the adapter, so they go first; a signal raised while the
    // adapter is disposed then finds no handler.
    connections_.clear();
    adapter_->dispose();
}

// --- albums --------------------------------------------------------------------

AlbumSelectionController::AlbumSelectionController(platform::Injector& injector)
    : ViewController(injector),
      choice_(std::make_unique<AlbumListChoice>(injector.get<albumSource::SourceManager>(),
                                                injector.tryGet<mobile::ui::dialogues::CommunicationProxy>(),
                                                eventsAllowedIn(injector))),
      adapter_(injector.get<mobile::ui::view::ListAdapter>()),
      editor_(injector.tryGet<events::EventsEditorController>()) {
    // The editor is optional: where the injector has none, a request for a new event has no
    // effect.
    connections_.emplace_back(choice_->addEventRequested().connect([this] {
        if (editor_) editor_->show();
    }));
    // The phone's own news of a changed library refreshes the source shown;
    // the answers to loads (this refresh's included) do not, or the list
    // would refresh for ever.
    if (auto assistant = injector.tryGet<ane::ImageAssistant>())
        libraryChanged_ = assistant->subscribe(ane::events::ImageAssistantEvent::DEVICE_ALBUMS_READY,
                                               [this](platform::Event& e) {
                                                   auto* ready = dynamic_cast<ane::events::ImageAssistantEvent*>(&e);
                                                   if (ready && ready->announced) choice_->deviceAlbumsReady();
                                               });
}

::ui::view::ViewPtr AlbumSelectionController::loadView() {
    list_ = inflater->inflate<AlbumSelection>();
    // The list view is the one required part of this layout. The message panel, message text and
    // retry button are checked for null wherever they are used.
    if (!list_ || !list_->albumsList) throw std::logic_error("The album list's layout AlbumSelection cannot be inflated");
    adapter_->setConfig(rowsOf(mobile::ui::view::ClassRegistry::shared().of<AlbumView>()));
    list_->albumsList->setAdapter(adapter_);
    connections_.emplace_back(adapter_->itemClicked().connect([this](mobile::ui::view::ItemView* row) {
        // A null album is how AlbumListChoice::tap() recognises the add tile; rows of another type
        // are ignored.
        if (auto* tile = dynamic_cast<AlbumView*>(row)) choice_->tap(tile->isAddAlbum ? nullptr : tile->album);
    }));
    connections_.emplace_back(choice_->shownChanged().connect([this] { show(); }));
    if (list_->retryButton && list_->retryButton->clicked())
        connections_.emplace_back(
            list_->retryButton->clicked()->connect([this](::ui::controls::BaseControl*) { choice_->retry(); }));
    // The choice may have taken up a source before the view existed, and those signals found no
    // list to fill, so the present state is drawn once here.
    show();
    return list_;
}

void AlbumSelectionController::refresh() {
    // Enabling has to precede the refresh, because a disabled choice treats the selected source as
    // none and would drop it.
    choice_->enable();
    choice_->refresh();
    // choice_->refresh() returns without a signal when the source is unchanged, so the view is
    // redrawn here in any case.
    show();
}

// Rebuilds the rows from scratch, then shows either the list or the message panel. For an event
// source with no albums and an add tile, items holds one tile, addTileOnly is true and the panel
// stays hidden. Without the tile, the list is hidden and the panel shows the empty message.
void AlbumSelectionController::show() {
    if (!list_) return;
    auto items = std::make_shared<mobile::ui::view::ItemList>();
    if (choice_->addTileFirst()) items->push_back(std::make_shared<model::transient::AddItem>("addNewEvent"));
    for (const auto& album : choice_->albums()) items->push_back(album);
    adapter_->setItems(items);
    using Kind = AlbumListChoice::Background::Kind;
    const auto& background = choice_->background();
    const bool message = background.kind != Kind::None;
    // An event list without albums still offers its add tile: it is the
    // only way to the first event.
    const bool addTileOnly = background.kind == Kind::Message && choice_->addTileFirst();
    list_->albumsList->setVisible(!message || addTileOnly);
    if (list_->messagePanel) list_->messagePanel->setVisible(message && !addTileOnly);
    // The text is set even while the panel is hidden; a background without a key falls back to the
    // loading text.
    if (list_->messageView) list_->messageView->setLocale(background.messageKey.empty() ? "albumSourceLoading" : background.messageKey);
    if (list_->retryButton) list_->retryButton->setVisible(background.retry);
}

void AlbumSelectionController::onDispose() {
    // The library subscription is kept apart from connections_ and needs its own cancel, or phone
    // events would still reach choice_ after disposal.
    libraryChanged_.cancel();
    connections_.clear();
    if (editor_) editor_->dispose();
    adapter_->dispose();
}

}  // namespace mobile::module::selectMedia
