#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/collections/MutableList.h"
#include "mobile/model/domain/Album.h"
#include "mobile/model/transient/AlbumSource.h"
#include "mobile/util/StateObject.h"
#include "platform/core/EventDispatcher.h"
#include "platform/core/Signal.h"
#include "ui/localization/ILocalizable.h"

namespace mobile::model::transient::sources {

// The list icon of a source: a graphic of the asset library, either a
// picture (a service logo, shown in a row's picture slot) or a glyph.
struct AlbumSourceIcon {
    std::string embeddedIcon;
    bool embeddedIconIsImage = true;
};

// A photo source with its album list and one of six states. Every state
// change dispatches "change" on changeDispatcher(); the albums in the list
// have this source as their album source, an album leaving it has none.
// The source is localisable: as a text parameter it renders as its name.
class AlbumSource : public transient::AlbumSource,
                    public platform::EventDispatcher,
                    public ::ui::localization::ILocalizable,
                    public std::enable_shared_from_this<AlbumSource> {
public:
    static constexpr const char* STATE_UNAVAILABLE = "unavailable";
    static constexpr const char* STATE_AVAILABLE = "available";
    static constexpr const char* STATE_NOT_LOADED = "notLoaded";
    static constexpr const char* STATE_LOADING = "loading";
    static constexpr const char* STATE_LOADED = "loaded";
    static constexpr const char* STATE_LOADING_ERROR = "errorLoading";

    using AlbumList = common::collections::MutableList<domain::AlbumPtr>;

    AlbumSource(std::string id, std::string nameLocale, bool active, bool isDevice, bool allowSelectAll,
                AlbumSourceIcon icon);

    std::string id() const override { return id_; }
    const std::string& nameLocale() const { return nameLocale_; }
    virtual bool active() const { return active_; }
    virtual void setActive(bool value);
    bool isDevice() const { return isDevice_; }
    bool allowSelectAll() const { return allowSelectAll_; }
    const AlbumSourceIcon& icon() const { return icon_; }

    // The observable album list, in the order given.
    virtual AlbumList& albums() { return albums_; }
    const AlbumList& albums() const { return const_cast<AlbumSource*>(this)->albums(); }
    int albumCount() const { return static_cast<int>(albums().length()); }
    virtual bool refreshRequired() const { return refreshRequired_; }
    platform::Signal<>& albumCountChanged() { return albumCountChanged_; }

    virtual std::string state() const { return state_.state().value_or(STATE_AVAILABLE); }
    // A state outside the six throws "Invalid state: <state>"; the same state
    // changes nothing and announces nothing.
    virtual void setState(const std::string& state) { state_.setState(state); }
    // Where "change" is announced (the online source's, for a view of it).
    virtual platform::EventDispatcher& changeDispatcher() { return *this; }

    std::optional<std::string> getLocale() const override { return nameLocale_; }
    std::optional<std::string> getStringValue() const override { return nameLocale_; }

    std::shared_ptr<domain::Album> findAlbum(std::string_view extId) const override;
    domain::AlbumImagePtr findImage(int32_t id) const;
    domain::AlbumImagePtr findImageByExternalId(std::string_view extId) const override;
    void addAlbum(const domain::AlbumPtr& album);
    void setAlbumsListSource(std::vector<domain::AlbumPtr> albums, bool setLoaded);
    void clearAlbums();
    // Flags the albums as stale, only while the source is active.
    void refreshRequested() override;

    static const std::vector<std::string>& states();

private:
    std::string id_;
    std::string nameLocale_;
    bool active_;
    bool isDevice_;
    bool allowSelectAll_;
    AlbumSourceIcon icon_;
    AlbumList albums_;
    bool refreshRequired_ = false;
    platform::Signal<> albumCountChanged_;
    util::StateObject state_;
};

using AlbumSourcePtr = std::shared_ptr<AlbumSource>;

}  // namespace mobile::model::transient::sources
