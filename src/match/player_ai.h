#pragma once
// The line-up of the human-controlled sides: names the units, gives them their team's flag
// and slides them into their formation (or onto their penalty spot) before the first frame.
#include <vector>

#include "match/unit_moves.h"
#include "platform/core/asset_names.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace Drovane {

class PlayerAI : public platform::Component {
public:
    // Flag picture of each team id, drawn on the units.
    std::vector<platform::TextureRef> availableFlags;


    void describe(platform::Fields& f) override;
    void start() override;

    // The caller starts the returned sequence on its own component.
    platform::Sequence changeFormation(Team team, int formationId, float speed, int direction);
    platform::Sequence goToPosition(Team units, platform::Vec3 destination, float speed);

private:
    void init();
    void kickOffPlacement();
    void dress(const Team& team, const char* namePrefix, int flag);
};

}  // namespace Drovane
