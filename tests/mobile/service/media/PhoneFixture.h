#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/util/logging/Log.h"
#include "mobile/ane/CorvaneExtension.h"
#include "mobile/ane/ExtensionConfig.h"
#include "mobile/ane/ImageAssistant.h"
#include "mobile/model/domain/AlbumImage.h"
#include "mobile/model/transient/ImageUpload.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/native/ScriptedNativeRuntime.h"

namespace media_test {

// A scripted phone ("Android" or "iOS") on a virtual clock: the test answers
// the native image processing and the native uploads.
class PhoneTest : public ::testing::Test {
protected:
    void TearDown() override {
        assistant.reset();
        mobile::ane::CorvaneExtension::resetForTesting();
    }
    // Whether a log line holds the text.
    static bool logged(const std::string& text) {
        for (const auto& line : common::util::logging::Log::lines())
            if (line.message.find(text) != std::string::npos) return true;
        return false;
    }
    void phone(const std::string& platformName) {
        common::util::logging::Log::setRecordingHistory(true);
        common::util::logging::Log::setMinimumLevel(common::util::logging::Log::VERBOSE);
        common::util::logging::Log::clearHistory();
        scope.reset();  // the earlier phone goes first, or it would come back
        runtime = std::make_shared<platform::ScriptedNativeRuntime>(platformName);
        scope = std::make_unique<platform::ScopedNativeRuntime>(runtime);
        mobile::ane::CorvaneExtension::resetForTesting();
        mobile::ane::CorvaneExtension::init(mobile::ane::ExtensionConfig{});
        assistant = std::make_shared<mobile::ane::ImageAssistant>();
    }
    std::shared_ptr<platform::ScriptedNativeContext> native(const std::string& type) const {
        return runtime->context(type);
    }
    // Delivers queued native statuses and posted work.
    static void settle() {
        for (int i = 0; i < 4; ++i) platform::FrameLoop::main().turn(false);
    }
    // The native uploader's status for photo `id`.
    void uploadStatus(const std::string& type, int32_t id, platform::Value fields = platform::Value::object()) {
        fields.set("id", std::to_string(id));
        native("ImageUploader")->sendStatus(type, fields);
        settle();
    }
    // A device photo of the size, with its local id.
    static std::shared_ptr<mobile::model::domain::AlbumImage> photo(int32_t id, int32_t width = 3000,
                                                                   int32_t height = 2000) {
        auto image = std::make_shared<mobile::model::domain::AlbumImage>();
        image->id = id;
        image->nativeUrl = "/photos/" + std::to_string(id) + ".jpg";
        image->width = width;
        image->height = height;
        return image;
    }
    static mobile::model::transient::ImageUploadPtr upload(std::shared_ptr<mobile::model::domain::AlbumImage> image,
                                                           mobile::model::domain::AlbumPtr album = nullptr) {
        return std::make_shared<mobile::model::transient::ImageUpload>(
            std::move(image), common::geometry::Dimensions{4000, 4000}, std::move(album));
    }

    platform::ScopedVirtualClock clock{1000};
    std::shared_ptr<platform::ScriptedNativeRuntime> runtime;
    std::unique_ptr<platform::ScopedNativeRuntime> scope;
    std::shared_ptr<mobile::ane::ImageAssistant> assistant;
};

}  // namespace media_test
