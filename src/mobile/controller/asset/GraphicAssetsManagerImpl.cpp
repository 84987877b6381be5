/*
 * Reads and parses the graphic library once, then answers lookups by name from memory. Callers
 * that ask during a load are queued and answered together by finish. Until a load succeeds,
 * lookups find nothing.
 */
#include "mobile/controller/asset/GraphicAssetsManagerImpl.h"

#include <stdexcept>

#include "common/util/io/FileUtil.h"
#include "common/util/logging/Log.h"
#include "mobile/controller/asset/GraphicLibraryFile.h"

namespace mobile::controller::asset {

using common::util::io::FileUtil;
using common::util::logging::Log;

namespace {
bool& exists() {
    static bool e = false;
    return e;
}
}  // namespace

// The flag is never cleared, so a second construction throws even after the first object is gone.
GraphicAssetsManagerImpl::GraphicAssetsManagerImpl() {
    if (exists()) throw std::logic_error("GraphicAssetsManagerImpl is a singleton class");
    exists() = true;
}

GraphicAssetsManagerImpl::~GraphicAssetsManagerImpl() = default;

const std::shared_ptr<GraphicAssetsManagerImpl>& GraphicAssetsManagerImpl::instance() {
    static const std::shared_ptr<GraphicAssetsManagerImpl> one = std::make_shared<GraphicAssetsManagerImpl>();
    return one;
}

void GraphicAssetsManagerImpl::load(const std::filesystem::path& file, std::function<void(bool)> onComplete) {
    if (domain_) {
        if (onComplete) onComplete(true);
        return;
    }
    // Queued before the loading_ test, so a call during a load still gets its answer, even if it
    // named another file.
    if (onComplete) onLoadComplete_.push_back(std::move(onComplete));
    if (loading_) return;
    loading_ = true;
    const std::filesystem::path folder = file.parent_path();
    auto alive = life_.tracker();
    FileUtil::readUTFBytes(file, std::nullopt, [this, alive, folder, file](std::optional<std::string> text) {
        // The read may finish after this object is destroyed; `this` must not be touched then.
        if (alive.expired()) return;
        if (!text) {
            Log::e("Cannot read the graphic library " + file.filename().string(), TAG);
            finish(false);
            return;
        }
        GraphicLibraryFile::Result result = GraphicLibraryFile::parse(*text, folder);
        if (!result.ok) {
            Log::e("Cannot load the graphic library " + file.filename().string() + ": " + result.error, TAG);
            finish(false);
            return;
        }
        // Single bad graphics are only logged; the load still succeeds without them.
        for (const auto& problem : result.problems) Log::w("Graphic left out: " + problem, TAG);
        // Stored before finish, so the callbacks can already look up graphics.
        domain_ = std::move(result.definitions);
        finish(true);
    });
}

// The flag is reset and the list moved out before any callback runs. A callback may therefore call
// load again after a failure: it starts a new read and queues in the emptied member, not in the
// list being walked.
void GraphicAssetsManagerImpl::finish(bool success) {
    loading_ = false;
    auto callbacks = std::move(onLoadComplete_);
    onLoadComplete_.clear();
    for (auto& cb : callbacks) cb(success);
}

// The name "NaN" is refused even if the library defines it.
GraphicTypePtr GraphicAssetsManagerImpl::getGraphicType(std::string_view name) const {
    if (name == "NaN" || !domain_) return nullptr;
    auto it = domain_->find(name);
    return it == domain_->end() ? nullptr : it->second;
}

std::shared_ptr<platform::DisplayObject> GraphicAssetsManagerImpl::getGraphic(std::string_view name) const {
    GraphicTypePtr type = getGraphicType(name);
    return type ? type->newInstance() : nullptr;
}

// Names come in the map's sorted order; "Icon" is listed, "pkg::Icon" is not.
std::vector<std::string> GraphicAssetsManagerImpl::getAllDefinitions() const {
    std::vector<std::string> names;
    if (!domain_) return names;
    for (const auto& [name, type] : *domain_)
        if (name.find("::") == std::string::npos) names.push_back(name);
    return names;
}

}  // namespace mobile::controller::asset
