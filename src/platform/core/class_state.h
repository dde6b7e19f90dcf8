#pragma once
// Class-wide state of the game (the match state, the screens', the language, the listener's
// volume, the flow globals) outlives scenes. Each module keeps its own in one plain struct
// whose member initialisers are the values a fresh run starts with, held in one ClassWide
// instance; resetClassWideState() gives every one of them a fresh struct. The tests call it
// before each test, so that no test sees what another left behind.
#include <functional>

namespace platform {

void resetClassWideState();

namespace detail {
void addClassWideReset(std::function<void()> reset);
}

// The one instance of a module's class-wide state; the reset assigns it a fresh State.
template <class State>
class ClassWide {
public:
    ClassWide() { detail::addClassWideReset([this] { value = State{}; }); }
    ClassWide(const ClassWide&) = delete;
    ClassWide& operator=(const ClassWide&) = delete;

    State value;
};

}  // namespace platform
