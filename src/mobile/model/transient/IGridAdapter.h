#pragma once

#include <memory>

#include "mobile/model/domain/AlbumImage.h"
#include "platform/core/Signal.h"

namespace mobile::model::transient {

// The readiness of a grid adapter: compared by identity, named by text.
class GridAdapterState {
public:
    static const GridAdapterState NOT_READY;
    static const GridAdapterState FAILED;
    static const GridAdapterState READY;

    GridAdapterState(const GridAdapterState&) = delete;
    GridAdapterState& operator=(const GridAdapterState&) = delete;
    const char* name() const { return name_; }
    bool operator==(const GridAdapterState& other) const { return this == &other; }

private:
    constexpr explicit GridAdapterState(const char* name) : name_(name) {}
    const char* name_;
};

// An album's photos by position, as the image grids read them: how many (-1
// unknown), the photo at a position (none while not there), the position of
// a photo (-1 when absent), readiness, and a notice when a position's photo
// has arrived (or definitely failed). An album holds the one it is shown by.
class IGridAdapter {
public:
    virtual ~IGridAdapter() = default;
    virtual const GridAdapterState& state() const = 0;
    virtual platform::Signal<>& stateChanged() = 0;
    virtual platform::Signal<int>& itemChanged() = 0;
    virtual int getCount() const = 0;
    virtual domain::AlbumImagePtr getItemAt(int position) const = 0;
    virtual int getItemIndex(const domain::AlbumImagePtr& item) const = 0;
};

}  // namespace mobile::model::transient
