// Box2D times every phase of every step, and every island in it, with its own clock, for a
// profile that nothing in the game reads: at some thirty clock reads a step, that was a third
// of a match's time. The library (a shared one) calls its timer through the symbol table, so
// these definitions take the place of its own and read no clock; Physics::step times the
// step itself, once. Should a build link a Box2D whose timer is hidden, the step is only
// slower; the simulation does not depend on the timer either way.
#include <box2d/b2_timer.h>

b2Timer::b2Timer() = default;
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const { return 0; }
