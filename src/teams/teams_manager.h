#pragma once
// The 33 teams' playing attributes. Power scales a flick, time lengthens the turn, aim
// sizes the aiming arrow; some teams are free, the others are bought in the shop.
namespace Drovane {

class SettingsStore;

struct TeamSettings {
    float power = 3;
    float time = 3;
    float aim = 0;
    float unlocked = 1;  // 1 when free or bought
};

class TeamsManager {
public:
    static const int teams;  // team ids are 0 .. teams - 1

    // An id outside the table gives (3, 3, 0, 1) whatever the store holds. A team counts
    // as unlocked when free or when "shopItem-" + (101 + id) holds 1.
    static TeamSettings getTeamSettings(int teamId, const SettingsStore& store);
};

}  // namespace Drovane
