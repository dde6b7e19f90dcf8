#pragma once
// The class-wide state of the screens: it outlives scenes. The member initialisers are the
// values a fresh run starts with, and resetClassWideState() puts a fresh FrontendState in
// its place.
namespace Drovane {

struct FrontendState {
    int torunamentLevel = 0;  // the stored tournament level, as read when its screen was created
    // What the menu showed last in this run; -1 before it first showed them.
    int shownWins = -1;
    int shownMoney = -1;
};

// The one instance.
FrontendState& frontendState();

}  // namespace Drovane
