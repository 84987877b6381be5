#pragma once

#include <memory>
#include <string>

#include "mobile/controller/navDef/FlowServices.h"

namespace navdef_test {

// A source manager that has no sources and loads nothing: every source is
// loaded, nothing needs a refresh, and no call answers. Tests override what
// they watch.
class SourceManagerStub : public mobile::controller::navDef::SourceManager {
public:
    using AlbumSourcePtr = mobile::controller::navDef::AlbumSourcePtr;
    using AlbumSource = mobile::model::transient::AlbumSource;

    AlbumSourcePtr selectedSource() const override { return selected_; }
    void setSelectedSource(AlbumSourcePtr source) override { selected_ = std::move(source); }
    mobile::model::domain::AlbumPtr selectedAlbum() const override { return nullptr; }
    void setSelectedAlbum(mobile::model::domain::AlbumPtr) override {}
    AlbumSourcePtr deviceAlbumType() const override { return nullptr; }
    AlbumSourcePtr onlineAlbumType() const override { return nullptr; }
    std::string state(const AlbumSource&) const override { return LOADED; }
    bool refreshRequired(const AlbumSource&) const override { return false; }
    void refreshSource(const AlbumSourcePtr&, Completion) override {}
    void requestRevive(const AlbumSourcePtr&, Completion) override {}
    platform::Signal<AlbumSource*>& stateChanged() override { return changed_; }
    void updateRefreshStatus(bool) override {}

private:
    AlbumSourcePtr selected_;
    platform::Signal<AlbumSource*> changed_;
};

}  // namespace navdef_test
