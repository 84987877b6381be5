#pragma once

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

namespace detail {
struct SlotBase {
    bool connected = true;
    virtual ~SlotBase() = default;
};
}  // namespace detail

// A handle to one signal connection. Copyable; disconnect() is idempotent and
// safe after the signal is gone.
class Connection {
public:
    Connection() = default;
    explicit Connection(std::weak_ptr<detail::SlotBase> slot) : slot_(std::move(slot)) {}
    void disconnect() {
        if (auto s = slot_.lock()) s->connected = false;
        slot_.reset();
    }
    bool connected() const {
        auto s = slot_.lock();
        return s && s->connected;
    }

private:
    std::weak_ptr<detail::SlotBase> slot_;
};

// Disconnects when destroyed.
class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(Connection c) : c_(std::move(c)) {}  // NOLINT: implicit on purpose
    ScopedConnection(ScopedConnection&& o) noexcept : c_(std::exchange(o.c_, {})) {}
    ScopedConnection& operator=(ScopedConnection&& o) noexcept {
        if (this != &o) {
            c_.disconnect();
            c_ = std::exchange(o.c_, {});
        }
        return *this;
    }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ~ScopedConnection() { c_.disconnect(); }
    void disconnect() { c_.disconnect(); }
    bool connected() const { return c_.connected(); }
    Connection release() { return std::exchange(c_, {}); }

private:
    Connection c_;
};

// A typed callback list. Connecting, disconnecting, clearing and even
// destroying the signal during emit() are safe: slots connected during an
// emission are called from the next one; slots disconnected before their turn
// are skipped. A slot bound to a receiver's tracker is skipped once the
// receiver is gone.
template <class... Args>
class Signal {
public:
    using Slot = std::function<void(Args...)>;

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;
    ~Signal() {
        for (auto& s : slots_) s->connected = false;
        if (alive_) *alive_ = false;
    }

    Connection connect(Slot fn) { return add(std::move(fn), false, {}); }
    Connection connectOnce(Slot fn) {
        auto c = std::make_shared<Connection>();
        *c = add([c, fn = std::move(fn)](Args... a) {
            c->disconnect();
            fn(a...);
        }, false, {});
        return *c;
    }
    // Bound to a receiver: never called after the receiver's tracker expired.
    Connection connect(std::weak_ptr<void> receiver, Slot fn) {
        return add(std::move(fn), true, std::move(receiver));
    }

    void emit(Args... args) {
        if (slots_.empty()) return;
        // Walks the slots there were when the emission began, by index: slots
        // connected meanwhile are appended after them, and nothing is erased
        // until the outermost emission ends, so no copy of the list is made.
        Emission emission(*this);
        const size_t count = slots_.size();
        for (size_t i = 0; i < count; ++i) {
            std::shared_ptr<SlotImpl> s = slots_[i];
            if (!s->connected) continue;
            if (s->bound && s->receiver.expired()) {
                s->connected = false;
                continue;
            }
            s->fn(args...);
            if (!*emission.alive) return;  // a slot destroyed the signal
        }
    }
    void operator()(Args... args) { emit(std::forward<Args>(args)...); }

    void disconnectAll() {
        for (auto& s : slots_) s->connected = false;
        // A slot's closure may own the signal: the list is emptied before
        // the slots go, and the signal is not touched after.
        if (emitting_ == 0) {
            auto dropped = std::exchange(slots_, {});
        }
    }
    size_t numListeners() const {
        size_t n = 0;
        for (auto& s : slots_)
            if (s->connected && !(s->bound && s->receiver.expired())) ++n;
        return n;
    }
    bool empty() const { return numListeners() == 0; }

private:
    struct SlotImpl : detail::SlotBase {
        Slot fn;
        bool bound = false;
        std::weak_ptr<void> receiver;
    };

    // Counts nested emissions; the outermost one prunes, even when a slot
    // throws, unless the signal was destroyed meanwhile.
    struct Emission {
        explicit Emission(Signal& signal)
            : signal(signal), alive(signal.alive_ ? signal.alive_ : (signal.alive_ = std::make_shared<bool>(true))) {
            ++signal.emitting_;
        }
        ~Emission() {
            if (*alive && --signal.emitting_ == 0) signal.prune();
        }
        Emission(const Emission&) = delete;
        Emission& operator=(const Emission&) = delete;
        Signal& signal;
        std::shared_ptr<bool> alive;
    };

    Connection add(Slot fn, bool bound, std::weak_ptr<void> receiver) {
        auto s = std::make_shared<SlotImpl>();
        s->fn = std::move(fn);
        s->bound = bound;
        s->receiver = std::move(receiver);
        slots_.push_back(s);
        return Connection(std::weak_ptr<detail::SlotBase>(s));
    }
    // The dropped slots go last, once the list is whole again: a slot's
    // closure may own the signal.
    void prune() {
        const auto kept = std::stable_partition(slots_.begin(), slots_.end(),
                                                [](const std::shared_ptr<SlotImpl>& s) { return s->connected; });
        std::vector<std::shared_ptr<SlotImpl>> dropped(std::make_move_iterator(kept),
                                                       std::make_move_iterator(slots_.end()));
        slots_.erase(kept, slots_.end());
    }

    std::vector<std::shared_ptr<SlotImpl>> slots_;
    std::shared_ptr<bool> alive_;
    int emitting_ = 0;
};

// A signal made on first access and emptied on dispose(), the way views and
// controllers hold their callbacks.
template <class... Args>
class LazySignal {
public:
    Signal<Args...>& get() {
        if (!signal_) signal_ = std::make_unique<Signal<Args...>>();
        return *signal_;
    }
    Signal<Args...>* operator->() { return &get(); }
    bool created() const { return static_cast<bool>(signal_); }
    // Emits only if anybody ever connected.
    void emit(Args... args) {
        if (signal_) signal_->emit(std::forward<Args>(args)...);
    }
    void dispose() {
        if (signal_) signal_->disconnectAll();
        signal_.reset();
    }

private:
    std::unique_ptr<Signal<Args...>> signal_;
};

}  // namespace platform
