#pragma once
// The game's short sound effects: whistles, contacts, the goal horn and the
// menu sounds.
#include "content/library.h"

namespace content {

Clip whistleStartClip();  // one long blast
Clip whistleEndClip();    // two short blasts and a long one
Clip hitClip();           // a unit striking the ball
Clip postClip();          // the ball ringing off a post
Clip goalHornClip();      // a stadium horn, short then long
Clip coinsClip();         // coins jingling
Clip tapClip();           // a button tap
Clip tickClip();          // one second of a turn running out
Clip wallKnockClip();     // a unit against the border or a post
Clip unitClackClip();     // two units meeting
Clip noMoneyClip();       // a low two-note refusal

}  // namespace content
