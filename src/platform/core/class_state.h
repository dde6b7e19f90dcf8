#pragma once
// Class-wide fields of the game (the match state, team lists, the language, the volume)
// outlive scenes. Each class that has them lists them once, beside their definitions, with
// StartValues; resetClassWideState() puts every listed field back to the value it had when
// the program started, as a fresh run has it. The tests call it before each test, so that
// no test sees what another left behind.
#include <functional>
#include <tuple>

namespace platform {

void resetClassWideState();

namespace detail {
void addClassWideReset(std::function<void()> reset);
}

// The one instance of a module's class-wide state: a plain struct whose member initialisers
// are its start values. The reset assigns it a fresh one.
template <class State>
class ClassWide {
public:
    ClassWide() {
        detail::addClassWideReset([this] { value = State{}; });
    }
    ClassWide(const ClassWide&) = delete;
    ClassWide& operator=(const ClassWide&) = delete;

    State value;
};

// Defined after the fields in the same file, so that it copies their initial values.
template <class... T>
class StartValues {
public:
    explicit StartValues(T&... fields) : fields_(fields...), start_(fields...) {
        detail::addClassWideReset([this] { fields_ = start_; });
    }
    StartValues(const StartValues&) = delete;
    StartValues& operator=(const StartValues&) = delete;

private:
    std::tuple<T&...> fields_;
    std::tuple<T...> start_;
};

}  // namespace platform
