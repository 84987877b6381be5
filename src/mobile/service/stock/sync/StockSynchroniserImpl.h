#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/service/stock/sync/QualifiedEntity.h"
#include "mobile/service/stock/sync/StockSynchroniser.h"
#include "platform/core/EventDispatcher.h"
#include "platform/core/Value.h"
#include "platform/framework/Actor.h"

namespace mobile::service::stock::sync {

// The synchroniser on the shared bus. An injected singleton; reads `Stock`,
// `StockDataVersions`, `ApplicationProperties` and (when bound) the
// app-mode settings helper from the injector.
class StockSynchroniserImpl : public platform::Actor, public StockSynchroniser {
public:
    explicit StockSynchroniserImpl(platform::Injector& injector);

    bool hasEntitiesToUpdate() const override { return !entitiesToUpdate_.empty() || isModeSettingsUpdateRequired_; }
    bool isModeSettingsUpdateRequired() const override { return isModeSettingsUpdateRequired_; }
    void initialise() override;
    void updateEntities() override;
    void updateModeSettings() override;
    void clear() override;

    const std::vector<QualifiedEntity>& queue() const { return entitiesToUpdate_; }
    bool isAmidstUpdate() const { return isAmidstUpdate_; }

    // The values text of an update entry as a list ("[\"3\", \"4\"]" is 3 and 4).
    static std::vector<std::string> parseValues(const platform::Value& values);

private:
    void buildTable();
    void onUpdateResponse(const platform::Value& entries);
    void addEntity(const std::string& serviceName, const QualifiedEntity& tableEntry, int version,
                   const std::vector<std::string>& values);
    void arrived(const std::string& entity, const std::optional<std::string>& value);
    void failedAnswer(const std::string& entity);
    std::optional<QualifiedEntity> takeAwaited(const std::string& entity, const std::optional<std::string>* value);
    void requestEntities();
    void finishRun();
    void onModeSettingsAnswer(bool completed);
    void listen(const std::string& type, platform::EventDispatcher::Listener listener);

    platform::Injector& injector_;
    std::map<std::string, QualifiedEntity> demystifyHash_;
    std::vector<QualifiedEntity> entitiesToUpdate_;
    bool isInitialised_ = false;
    bool isAmidstUpdate_ = false;
    int responsesPending_ = 0;
    // What the run asked for and has not heard of yet; an answer or failure
    // counts only against one of these.
    std::vector<QualifiedEntity> awaited_;
    bool hasFailures_ = false;
    std::optional<platform::Value> pendingUpdateResponseEvent_;
    bool isModeSettingsUpdateRequired_ = false;
    bool isUpdatingModeSettings_ = false;
    std::vector<platform::Subscription> listening_;
    std::vector<platform::Subscription> modeSettingsListening_;
};

}  // namespace mobile::service::stock::sync
