/*
 * Formats application log lines and hands each one to up to three outputs: stderr, a bounded
 * in-memory history and event listeners. A line enters through write, which applies the disabled,
 * level and tag filters, redacts URLs, builds the text and then serves the outputs, so they share
 * one redacted line. The settings, the history and the dispatcher live in a single LogState
 * reached through state(), and a changed setting affects later lines only. Diagnostics of the
 * platform layer join the same path once takeOverDiagnostics has installed its sink.
 */
#include "common/util/logging/Log.h"

#include <algorithm>
#include <cctype>
#include <iostream>
#include <memory>

#include "common/util/logging/LogEvent.h"
#include "platform/core/Clock.h"
#include "platform/core/Diagnostics.h"

namespace common::util::logging {

namespace {

struct LogState {
    std::string context = "corvane";
    // None means no level is filtered out.
    std::optional<LogLevel> minimumLevel;
    bool disabled = false;
    bool recordingHistory = true;
    bool dispatchingLogEvents = false;
    bool echo = false;
    LogLevel consoleLevel = Log::VERBOSE;
    // None switches the tag filter off, whereas an empty list is still a filter: it drops every
    // line, or none when exclude is set.
    std::optional<std::vector<std::string>> tags;
    bool exclude = false;
    std::deque<LogRecord> lines;
    std::unique_ptr<platform::EventDispatcher> dispatcher;
    // Above zero while listeners run, which keeps nested warnings and errors from being published.
    int dispatchDepth = 0;
};

LogState& state() {
    // Built on the first call, so a line logged while other static objects are being constructed
    // already finds its settings.
    static LogState s;
    return s;
}

bool isSchemeChar(char c) {
    // The cast matters: isalnum is undefined for negative values, which a plain char can hold for
    // non-ASCII bytes.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
}

bool endsUrl(char c) {
    return std::isspace(static_cast<unsigned char>(c)) || c == '"' || c == '\'' || c == '<' || c == '>' ||
           c == '`';
}

constexpr std::string_view REDACTED = "<redacted>";

}  // namespace

std::string Log::redactUrls(std::string_view text) {
    if (text.find("://") == std::string_view::npos) return std::string(text);
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        size_t sep = text.find("://", pos);
        if (sep == std::string_view::npos) break;
        // Walks back over the scheme, but not past pos, because everything before pos has already
        // been copied.
        size_t schemeStart = sep;
        while (schemeStart > pos && isSchemeChar(text[schemeStart - 1])) --schemeStart;
        // Without a scheme that starts with a letter this is no URL: the separator is copied as it
        // stands and the search goes on behind it.
        if (schemeStart == sep || !std::isalpha(static_cast<unsigned char>(text[schemeStart]))) {
            out.append(text.substr(pos, sep + 3 - pos));
            pos = sep + 3;
            continue;
        }
        out.append(text.substr(pos, sep + 3 - pos));
        size_t end = sep + 3;
        while (end < text.size() && !endsUrl(text[end])) ++end;
        std::string_view rest = text.substr(sep + 3, end - sep - 3);
        // Authority: user:password@host -> user:<redacted>@host
        size_t authEnd = rest.find_first_of("/?#");
        std::string_view authority = rest.substr(0, authEnd == std::string_view::npos ? rest.size() : authEnd);
        // The last '@' ends the user info, so a password that contains '@' is covered whole:
        // "u:p@q@host" gives "u:<redacted>@host".
        size_t at = authority.rfind('@');
        if (at != std::string_view::npos) {
            std::string_view userInfo = authority.substr(0, at);
            // The first colon ends the user name, so further colons count as part of the password.
            size_t colon = userInfo.find(':');
            if (colon != std::string_view::npos) {
                out.append(userInfo.substr(0, colon + 1));
                out.append(REDACTED);
                out.append(authority.substr(at));
            } else {
                out.append(authority);
            }
        } else {
            out.append(authority);
        }
        std::string_view tail = rest.substr(authority.size());
        // Everything from the first '?' or '#' to the end of the URL is replaced at once, so a
        // fragment behind a query needs no step of its own.
        size_t q = tail.find_first_of("?#");
        out.append(tail.substr(0, q == std::string_view::npos ? tail.size() : q));
        if (q != std::string_view::npos) {
            out.push_back(tail[q]);
            out.append(REDACTED);
        }
        pos = end;
    }
    // Copies what follows the last URL; this may be empty.
    out.append(text.substr(std::min(pos, text.size())));
    return out;
}

void Log::write(const LogLevel& level, std::string_view rawLine, Tag tag) {
    LogState& s = state();
    if (s.disabled) return;
    // A line exactly at the minimum level passes.
    if (s.minimumLevel && level.priority() < s.minimumLevel->priority()) return;
    if (s.tags) {
        // An untagged line counts as not listed, so a keep list drops it and an exclude list lets
        // it through.
        bool listed = tag && std::find(s.tags->begin(), s.tags->end(), *tag) != s.tags->end();
        if (listed == s.exclude) return;
    }
    // Done after the filters, so a dropped line costs no scan, and before any output sees the
    // text.
    std::string line = redactUrls(rawLine);
    std::string message;
    message.reserve(line.size() + s.context.size() + 32);
    message += '[';
    message += s.context;
    if (tag) {
        message += ':';
        message += *tag;
    }
    message += ' ';
    message += level.name();
    message += "] ";
    message += line;
    message += " : ";
    message += std::to_string(platform::getTimer());

    if (s.echo && level.priority() >= s.consoleLevel.priority()) std::cerr << message << '\n';
    if (s.recordingHistory) {
        s.lines.push_back(LogRecord{level, message});
        while (s.lines.size() > MAX_HISTORY) s.lines.pop_front();
    }
    // A listener that logs a warning itself must not start another round of
    // events: lines written from inside a dispatch are kept, not published.
    if (s.dispatchingLogEvents && (level == WARN || level == ERROR) && s.dispatchDepth == 0) {
        ++s.dispatchDepth;
        std::string failure;
        try {
            // The line can be moved away because the formatted message was built from it earlier.
            dispatcher().dispatchEvent(std::make_shared<LogEvent>(
                level, std::move(line), tag ? std::optional<std::string>(std::string(*tag)) : std::nullopt));
        } catch (const std::exception& ex) {
            failure = std::string("A log listener failed: ") + ex.what();
        } catch (...) {
            failure = "A log listener failed";
        }
        // Still inside the guard: the note is kept but not published.
        if (!failure.empty()) write(ERROR, failure, "Log");
        // Reached after a listener's exception too, since both handlers swallow it; otherwise
        // publishing would stay blocked.
        --s.dispatchDepth;
    }
}

void Log::setLogTags(std::optional<std::vector<std::string>> tags, bool exclude) {
    state().tags = std::move(tags);
    state().exclude = exclude;
}

const std::string& Log::context() { return state().context; }
void Log::setContext(std::string context) { state().context = std::move(context); }
const std::optional<LogLevel>& Log::minimumLevel() { return state().minimumLevel; }
void Log::setMinimumLevel(std::optional<LogLevel> level) { state().minimumLevel = level; }
bool Log::isDisabled() { return state().disabled; }
void Log::setDisabled(bool disabled) { state().disabled = disabled; }
bool Log::isRecordingHistory() { return state().recordingHistory; }
void Log::setRecordingHistory(bool recording) { state().recordingHistory = recording; }
bool Log::isDispatchingLogEvents() { return state().dispatchingLogEvents; }
void Log::setDispatchingLogEvents(bool dispatching) { state().dispatchingLogEvents = dispatching; }
bool Log::isEchoingToConsole() { return state().echo; }
void Log::setEchoingToConsole(bool echo) { state().echo = echo; }
const LogLevel& Log::consoleLevel() { return state().consoleLevel; }
void Log::setConsoleLevel(const LogLevel& level) { state().consoleLevel = level; }

// Refers to the live history, so later writes and clearHistory change what the caller sees.
const std::deque<LogRecord>& Log::lines() { return state().lines; }
void Log::clearHistory() { state().lines.clear(); }

platform::EventDispatcher& Log::dispatcher() {
    auto& d = state().dispatcher;
    if (!d) d = std::make_unique<platform::EventDispatcher>();
    return *d;
}

void Log::takeOverDiagnostics() {
    platform::setDiagnosticSink([](platform::DiagnosticLevel level, const std::string& tag, const std::string& text) {
        // An empty tag becomes none, which gives "[corvane WARN]" rather than "[corvane: WARN]"
        // with the default context.
        Tag t = tag.empty() ? Tag{} : Tag{tag};
        switch (level) {
            case platform::DiagnosticLevel::Debug: d(text, t); break;
            case platform::DiagnosticLevel::Info: i(text, t); break;
            case platform::DiagnosticLevel::Warn: w(text, t); break;
            case platform::DiagnosticLevel::Error: e(text, t); break;
        }
    });
}

}  // namespace common::util::logging
