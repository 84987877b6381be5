/*
 * Keeps a list of view and mediator pairs beside a table of mapped view classes. Tree notices and
 * new mappings lead through createMediator() to registerMediator(), and removals end in
 * removeAt(). A mediator's constructor, inject hook, onRegister() and onRemove() may call back
 * into the map, so the lists are changed before such calls and looked up again after them.
 */
#include "platform/framework/MediatorMap.h"

#include <algorithm>

namespace platform {

namespace {
// The dynamic class of a view: the class its mediator is mapped to.
std::type_index classOf(const EventDispatcher& view) { return typeid(view); }
}  // namespace

// --- Mediator -----------------------------------------------------------------

MediatorMap& Mediator::map() const {
    // map_ is set by prepare(), which mapView's factory calls once the mediator is constructed.
    // The accessors below therefore serve the inject hook, onRegister() and later code, not the
    // constructor.
    if (!map_) throw std::logic_error("Mediator: not made by a mediator map");
    return *map_;
}

EventDispatcher& Mediator::eventDispatcher() const { return map().eventDispatcher(); }
Injector& Mediator::injector() const { return map().injector(); }
MediatorMap& Mediator::mediatorMap() const { return map(); }
bool Mediator::dispatch(const EventPtr& event) const { return eventDispatcher().dispatchEvent(event); }

// --- MediatorMap --------------------------------------------------------------

MediatorMap::MediatorMap(EventDispatcher& eventDispatcher, Injector& injector, ViewPtr contextView,
                         std::shared_ptr<ViewLifecycle> lifecycle)
    : bus_(eventDispatcher), injector_(injector), contextView_(std::move(contextView)),
      lifecycle_(std::move(lifecycle)) {
    if (lifecycle_) lifecycle_->addObserver(this);
}

MediatorMap::~MediatorMap() {
    // Observing stops first, so that a view leaving the tree while onRemove() code runs cannot
    // call into a map that is being destroyed.
    if (lifecycle_) lifecycle_->removeObserver(this);
    removeAll();
}

void MediatorMap::prepare(Mediator& mediator, const ViewPtr& view) {
    mediator.map_ = this;
    mediator.view_ = view;
}

// autoCreate is not looked at here: a class mapped with autoCreate false still gets its mediators
// through this call.
std::shared_ptr<Mediator> MediatorMap::createMediator(const ViewPtr& view) {
    if (!view) return nullptr;
    if (auto existing = retrieveMediator(*view)) return existing;
    auto cfg = configs_.find(classOf(*view));
    if (cfg == configs_.end()) return nullptr;
    std::shared_ptr<Mediator> mediator = cfg->second.make(view);
    // Making it may have mediated the view already (nested additions).
    if (auto existing = retrieveMediator(*view)) return existing;
    registerMediator(view, mediator);
    return mediator;
}

void MediatorMap::registerMediator(const ViewPtr& view, std::shared_ptr<Mediator> mediator) {
    if (!view || !mediator) throw std::logic_error("MediatorMap: registerMediator needs a view and a mediator");
    if (hasMediatorForView(*view)) throw std::logic_error("MediatorMap: the view already has a mediator");
    // Mediators from mapView's factory were prepared before their inject hook; this serves those
    // made elsewhere.
    if (!mediator->map_) prepare(*mediator, view);
    registered_.push_back(Registered{view, mediator});
    // Listed and flagged before onRegister(), so that the mediator can already be found by its
    // view there, or remove itself.
    mediator->registered_ = true;
    mediator->onRegister();
}

std::shared_ptr<Mediator> MediatorMap::removeAt(std::size_t index) {
    // The entry leaves the list before onRemove() runs, so a nested removal of the same mediator
    // finds nothing and does not run onRemove() again. The local r keeps both objects alive
    // meanwhile, and index is not used afterwards because onRemove() may shift the list.
    Registered r = std::move(registered_[index]);
    registered_.erase(registered_.begin() + static_cast<std::ptrdiff_t>(index));
    r.mediator->registered_ = false;
    r.mediator->onRemove();
    r.mediator->eventMap_.unmapListeners();
    // The mediator may be removing itself: it lives on until the next turn.
    removed_.add(r.mediator);
    return r.mediator;
}

std::shared_ptr<Mediator> MediatorMap::removeMediator(const Mediator& mediator) {
    auto it = std::find_if(registered_.begin(), registered_.end(),
                           [&](const Registered& r) { return r.mediator.get() == &mediator; });
    if (it == registered_.end()) return nullptr;
    return removeAt(static_cast<std::size_t>(it - registered_.begin()));
}

std::shared_ptr<Mediator> MediatorMap::removeMediatorByView(const EventDispatcher& view) {
    auto it = std::find_if(registered_.begin(), registered_.end(),
                           [&](const Registered& r) { return r.view.get() == &view; });
    if (it == registered_.end()) return nullptr;
    return removeAt(static_cast<std::size_t>(it - registered_.begin()));
}

std::shared_ptr<Mediator> MediatorMap::retrieveMediator(const EventDispatcher& view) const {
    for (const auto& r : registered_)
        if (r.view.get() == &view) return r.mediator;
    return nullptr;
}

bool MediatorMap::hasMediator(const Mediator& mediator) const {
    return std::any_of(registered_.begin(), registered_.end(),
                       [&](const Registered& r) { return r.mediator.get() == &mediator; });
}

void MediatorMap::removeAll() {
    while (!registered_.empty()) removeAt(registered_.size() - 1);
}

void MediatorMap::viewAdded(const ViewPtr& view) {
    if (!view || hasMediatorForView(*view)) return;
    auto cfg = configs_.find(classOf(*view));
    if (cfg == configs_.end() || !cfg->second.autoCreate) return;
    createMediator(view);
}

void MediatorMap::viewRemoved(const ViewPtr& view) {
    if (!view || !hasMediatorForView(*view)) return;
    auto cfg = configs_.find(classOf(*view));
    // A mediator registered by hand for an unmapped class goes too; only a mapping with autoRemove
    // false keeps it.
    if (cfg != configs_.end() && !cfg->second.autoRemove) return;
    removeMediatorByView(*view);
}

void MediatorMap::mediateExisting(std::type_index cls) {
    auto cfg = configs_.find(cls);
    if (cfg == configs_.end() || !cfg->second.autoCreate) return;
    // Collected first, because each new mediator may run code that changes the tree or the
    // mappings.
    std::vector<ViewPtr> views;
    if (contextView_ && classOf(*contextView_) == cls) views.push_back(contextView_);
    if (lifecycle_) {
        lifecycle_->forEachView([&](const ViewPtr& v) {
            if (v && v != contextView_ && classOf(*v) == cls) views.push_back(v);
        });
    }
    for (const auto& v : views) {
        if (!configs_.count(cls)) return;  // unmapped by a mediator meanwhile
        createMediator(v);
    }
}

void MediatorMap::unmap(std::type_index cls) {
    // The mapping goes first, so that code run by the removals below cannot have a new mediator
    // made from it.
    if (!configs_.erase(cls)) return;
    for (std::size_t i = registered_.size(); i-- > 0;) {
        // onRemove() may have taken other entries along: if removing index 4 of 5 also removes two
        // more, 2 are left, so indexes 3 and 2 are skipped and the loop goes on at 1.
        if (i >= registered_.size()) continue;
        if (classOf(*registered_[i].view) == cls) removeAt(i);
    }
}

}  // namespace platform
