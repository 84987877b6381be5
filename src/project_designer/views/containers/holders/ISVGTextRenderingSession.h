#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace project_designer::views::containers::holders {

// The switch of a template-text renderer that renders only while a design
// screen shows its design: on for one design session, whose files hold what
// it downloads (the texts' fonts), and off again before that session ends.
class ISVGTextRenderingSession {
public:
    // Where the session stores the file of an address; none once it ended.
    using SessionFileOf = std::function<std::optional<std::filesystem::path>(const std::string& url)>;

    virtual ~ISVGTextRenderingSession() = default;
    // Throws std::logic_error while rendering is on already.
    virtual void prepareForRendering(SessionFileOf session) = 0;
    // Drops every unfinished rendering; nothing while off.
    virtual void finishRendering() = 0;
};

}  // namespace project_designer::views::containers::holders
