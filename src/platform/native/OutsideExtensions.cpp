/*
 * One process-wide set decides what each accessor returns. The core and the deep links have no
 * substitute and throw when absent, while the other three fall back to static desktop objects. The
 * scoped guard swaps the whole set and later puts the earlier one back.
 */
#include "platform/native/OutsideExtensions.h"

#include "platform/core/FrameLoop.h"
#include "platform/core/Lifetime.h"

namespace platform {

namespace {

// A desktop has no tracking to authorise; the answer still comes the way a
// platform's would, on a later turn.
class DesktopTrackingAuthorisation final : public TrackingAuthorisation {
public:
    void requestAuthorisation(Answer onAnswer) override {
        // The callback is tested inside the task, so an empty one is accepted and simply does
        // nothing on the later turn.
        FrameLoop::main().post([onAnswer = std::move(onAnswer)] {
            if (onAnswer) onAnswer(AUTHORISED);
        });
    }
};

class DesktopApplicationServices final : public ApplicationServices {
public:
    void setStatusBarStyle(int) override {}
    void setStatusBarColor(std::uint32_t) override {}
};

class AuthorisedPhotoLibrary final : public PhotoLibraryPermission {
public:
    Status status() override { return Status::Authorised; }
    void requestAuthorisation() override {
        // The task captures a bare this; the tracker ties it to life_, so it must not be posted
        // without one.
        FrameLoop::main().post(life_.tracker(), [this] { authorisationChanged().emit(); });
    }

private:
    Lifetime life_;  // a permission replaced meanwhile (a test's own set) answers nobody
};

OutsideExtensions::Set& current() {
    static OutsideExtensions::Set set;
    return set;
}

}  // namespace

void OutsideExtensions::initialiseCore() {
    // The core flag and the deep-link pointer are checked separately: a set with hasCore true and
    // no deepLinks passes here and still throws in deepLinks().
    if (!current().hasCore) throw OutsideExtensionError("the outside native extensions are not available here");
}

DeepLinkExtension& OutsideExtensions::deepLinks() {
    if (!current().deepLinks) throw OutsideExtensionError("the deep-link extension is not available here");
    return *current().deepLinks;
}

TrackingAuthorisation& OutsideExtensions::trackingAuthorisation() {
    static DesktopTrackingAuthorisation desktop;
    return current().tracking ? *current().tracking : desktop;
}

ApplicationServices& OutsideExtensions::applicationServices() {
    static DesktopApplicationServices desktop;
    return current().services ? *current().services : desktop;
}

PhotoLibraryPermission& OutsideExtensions::photoLibraryPermission() {
    static AuthorisedPhotoLibrary authorised;
    return current().photoLibrary ? *current().photoLibrary : authorised;
}

// The set is replaced whole, not merged. References handed out earlier stay valid only while the
// old extension has another owner.
void OutsideExtensions::install(Set set) { current() = std::move(set); }

const OutsideExtensions::Set& OutsideExtensions::installed() { return current(); }

// Copying the set shares ownership, which keeps the replaced extensions alive until the guard
// restores them.
ScopedOutsideExtensions::ScopedOutsideExtensions(OutsideExtensions::Set set)
    : previous_(OutsideExtensions::installed()) {
    OutsideExtensions::install(std::move(set));
}

ScopedOutsideExtensions::~ScopedOutsideExtensions() { OutsideExtensions::install(std::move(previous_)); }

}  // namespace platform
