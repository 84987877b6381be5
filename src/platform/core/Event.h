/*
 * Defines the event object that a dispatcher passes to listeners: a string type, two flags fixed
 * at construction, and the state of one dispatch. The dispatcher, as a friend, writes the target,
 * current target and phase; listeners can only read those, and steer the dispatch through the stop
 * and prevent methods. Nothing here resets that state, so a copy is the way to get a fresh one.
 */
#pragma once

#include <memory>
#include <string>

namespace platform {

class EventDispatcher;

enum class EventPhase { None = 0, Capturing = 1, AtTarget = 2, Bubbling = 3 };

// An event with a string type. Subclasses add data and define their types as
// string constants, e.g. `static constexpr const char* COMPLETE = "complete";`.
class Event : public std::enable_shared_from_this<Event> {
public:
    // Compare these with type(), which is a std::string and so compares the text; two such
    // pointers compared directly would compare addresses.
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* CHANGE = "change";
    static constexpr const char* CANCEL = "cancel";
    static constexpr const char* CLOSE = "close";
    static constexpr const char* OPEN = "open";
    static constexpr const char* ENTER_FRAME = "enterFrame";
    static constexpr const char* RESIZE = "resize";
    static constexpr const char* ADDED = "added";
    static constexpr const char* REMOVED = "removed";
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";
    static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr const char* ACTIVATE = "activate";
    static constexpr const char* DEACTIVATE = "deactivate";
    static constexpr const char* INIT = "init";
    static constexpr const char* SELECT = "select";

    explicit Event(std::string type, bool bubbles = false, bool cancelable = false)
        : type_(std::move(type)), bubbles_(bubbles), cancelable_(cancelable) {}
    virtual ~Event() = default;

    const std::string& type() const { return type_; }
    bool bubbles() const { return bubbles_; }
    bool cancelable() const { return cancelable_; }

    // Set by the dispatcher.
    EventDispatcher* target() const { return target_; }
    EventDispatcher* currentTarget() const { return currentTarget_; }
    EventPhase eventPhase() const { return phase_; }

    void stopPropagation() { stopped_ = true; }
    // Sets both flags, so a check of propagationStopped() alone also sees it; stopPropagation()
    // leaves the immediate flag as it was.
    void stopImmediatePropagation() { stopped_ = stoppedNow_ = true; }
    bool propagationStopped() const { return stopped_; }
    bool immediatePropagationStopped() const { return stoppedNow_; }

    void preventDefault() {
        // Ignored for an event made with cancelable false, whose isDefaultPrevented() therefore
        // stays false.
        if (cancelable_) prevented_ = true;
    }
    bool isDefaultPrevented() const { return prevented_; }

    // A copy with the same type and data (the dispatch state is reset).
    virtual std::shared_ptr<Event> clone() const { return std::make_shared<Event>(*this); }

    virtual std::string toString() const { return "[Event type=\"" + type_ + "\"]"; }

    // Copies type and data; the dispatch state starts fresh.
    Event(const Event& other)
        : std::enable_shared_from_this<Event>(),
          type_(other.type_),
          bubbles_(other.bubbles_),
          cancelable_(other.cancelable_) {}
    Event& operator=(const Event&) = delete;

private:
    friend class EventDispatcher;
    std::string type_;
    bool bubbles_;
    bool cancelable_;
    // The copy constructor leaves out the members from here down and relies on these initialisers;
    // a new data member needs a line there to be copied.
    bool stopped_ = false;
    bool stoppedNow_ = false;
    bool prevented_ = false;
    // Not owned, and null until a dispatcher sets it.
    EventDispatcher* target_ = nullptr;
    EventDispatcher* currentTarget_ = nullptr;
    EventPhase phase_ = EventPhase::None;
};

using EventPtr = std::shared_ptr<Event>;

}  // namespace platform
