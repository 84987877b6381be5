#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/controller/asset/GraphicAssetsManager.h"
#include "mobile/controller/asset/GraphicLibrary.h"
#include "platform/core/Lifetime.h"

namespace mobile::controller::asset {

// The graphic asset library of the process: loaded once at start-up from the
// graphic library file (GraphicLibraryFile) and kept for the life of the
// process, across resets of the application context. There is exactly one
// object, `instance()`; the injector maps GraphicAssetsManager to it as a value.
class GraphicAssetsManagerImpl final : public GraphicAssetsManager, public GraphicLibrary {
public:
    static constexpr const char* TAG = "GraphicAssetsManagerImpl";

    // Throws std::logic_error "GraphicAssetsManagerImpl is a singleton class"
    // when the one object exists already.
    GraphicAssetsManagerImpl();
    ~GraphicAssetsManagerImpl() override;
    GraphicAssetsManagerImpl(const GraphicAssetsManagerImpl&) = delete;
    GraphicAssetsManagerImpl& operator=(const GraphicAssetsManagerImpl&) = delete;

    static const std::shared_ptr<GraphicAssetsManagerImpl>& instance();

    // Once loaded, calls back true at once without reading the file again.
    // A read error (or a file that is no graphic library) calls back false and
    // leaves the library unloaded, so that a later load tries again. A load
    // asked for while one is under way is answered with that load's outcome.
    void load(const std::filesystem::path& file, std::function<void(bool)> onComplete) override;
    GraphicLibrary& graphicLibrary() override { return *this; }

    std::shared_ptr<platform::DisplayObject> getGraphic(std::string_view name) const override;
    GraphicTypePtr getGraphicType(std::string_view name) const override;

    // The names of all loaded definitions declared without a package (no "::").
    std::vector<std::string> getAllDefinitions() const;

    bool isLoaded() const { return domain_.has_value(); }
    bool isLoading() const { return loading_; }

private:
    void finish(bool success);

    bool loading_ = false;
    std::vector<std::function<void(bool)>> onLoadComplete_;
    std::optional<std::map<std::string, GraphicTypePtr, std::less<>>> domain_;
    platform::Lifetime life_;
};

}  // namespace mobile::controller::asset
