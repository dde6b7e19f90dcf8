/*
 * Carries a component's enabled state, its sequences and its named operations. The accessors for
 * scene, engine and clock go through object_, so they need a component that is already on an
 * object. A sequence runs to its first wait in startSequence(), then stays in sequences_ for
 * tickSequences() to resume; stopping moves it to stopped_. offers() and invoke() keep no table:
 * each call lists the operations anew through ops().
 */
#include "platform/core/component.h"

#include <algorithm>
#include <exception>

#include "platform/core/engine.h"
#include "platform/core/hook_dispatch.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"

namespace platform {

Component::~Component() = default;

Transform& Component::transform() const { return object_->transform(); }
Scene& Component::scene() const { return object_->scene(); }
Engine& Component::engine() const { return object_->scene().engine(); }
const Time& Component::time() const { return engine().time(); }
Input& Component::input() const { return engine().input(); }
Random& Component::random() const { return engine().random(); }

void logHookFailure(const Component& c, std::string_view hookName, std::string_view what) {
    warn("component: " + c.gameObject().name + "/" + c.typeName() + ": " + std::string(hookName) + ": " + std::string(what));
}

// Setting the value it already has does nothing, so onEnable is not repeated. Switching off calls
// no hook.
void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // A component enabled late may still be waiting for its start, so the scene is told to look
    // again.
    if (on && object_) object_->scene().startsDue_ = true;
    if (object_) {
        object_->markForPhysics(kPhysicsSettings);  // a collider's enabling changes its fixture
        object_->scene().restage(*this);
    }
    if (on && awoken_ && object_->activeInHierarchy()) guardedHook(*this, "onEnable", &Component::onEnable);
}

void Component::setResting(bool on) {
    resting_ = on;
    if (object_) object_->scene().restage(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && object_->activeInHierarchy(); }

namespace {
// Rethrowing is the way to reach the message inside an exception_ptr; a thrown value that is no
// std::exception keeps "unknown error".
void reportFailure(const Component& c, const std::exception_ptr& e) {
    std::string what = "unknown error";
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        what = ex.what();
    } catch (...) {
    }
    warn("sequence: " + c.gameObject().name + "/" + c.typeName() + ": " + what);
}
}  // namespace

// The first stretch runs before the sequence is in sequences_, so a sequence that ends or fails at
// once never enters the list, and a stopAllSequences() called in that stretch does not reach it.
void Component::startSequence(Sequence sequence) {
    if (!sequence.valid()) return;
    sequence.begin(engine().clock());
    if (sequence.done()) {
        if (auto e = sequence.error()) reportFailure(*this, e);
        return;
    }
    sequences_.push_back(std::move(sequence));
    scene().enlistSequences(*this);
}

// Moved, not destroyed, because the caller may be one of these sequences and must still exist when
// this returns.
void Component::stopAllSequences() {
    for (auto& s : sequences_) stopped_.push_back(std::move(s));
    sequences_.clear();
}

void Component::tickSequences() {
    // A sequence may start or stop sequences of this component while it runs; finished
    // ones are dropped in one pass afterwards, so many sequences stay cheap.
    bool anyFinished = false;
    // Goes by index and reads the size anew each turn, since a tick may append to the vector and
    // invalidate iterators. A sequence appended during the pass is reached in the same pass.
    for (std::size_t i = 0; i < sequences_.size(); ++i) {
        if (sequences_[i].tick()) continue;
        // A stopAllSequences() inside the tick empties the list, and slot i can be gone.
        if (i >= sequences_.size()) break;
        if (auto e = sequences_[i].error()) reportFailure(*this, e);
        // An empty Sequence marks the slot for the erase below; erasing here would shift the ones
        // not yet ticked.
        sequences_[i] = Sequence();
        anyFinished = true;
    }
    if (anyFinished)
        sequences_.erase(std::remove_if(sequences_.begin(), sequences_.end(), [](const Sequence& s) { return !s.valid(); }),
                         sequences_.end());
}

bool Component::offers(std::string_view name) {
    struct Finder : Ops {
        std::string_view wanted;
        bool found = false;
        void op(std::string_view n, std::function<void()>) override { found = found || n == wanted; }
        void op(std::string_view n, std::function<void(const std::string&)>) override { found = found || n == wanted; }
    } finder;
    finder.wanted = name;
    ops(finder);
    return finder.found;
}

// The first operation of that name wins, and it runs after ops() has returned, not in the middle
// of the listing.
bool Component::invoke(std::string_view name, const std::string& argument) {
    struct Finder : Ops {
        std::string_view wanted;
        const std::string* argument = nullptr;
        std::function<void()> found;
        void op(std::string_view n, std::function<void()> run) override {
            if (n == wanted && !found) found = std::move(run);
        }
        void op(std::string_view n, std::function<void(const std::string&)> run) override {
            // Keeps only a pointer to the caller's text, which outlives the call below. An
            // operation without a text ignores the argument.
            if (n == wanted && !found) found = [run = std::move(run), a = argument] { run(*a); };
        }
    } finder;
    finder.wanted = name;
    finder.argument = &argument;
    ops(finder);
    if (!finder.found) return false;
    finder.found();
    return true;
}

}  // namespace platform
