#pragma once
// The catalogue of the nine leagues: what each pays, costs and lasts, by league id.
namespace Drovane {

struct LeagueSettings {
    float prize = 100;
    float entryFee = 50;
    float duration = 120;  // seconds
};

class LeagueManager {
public:
    static const int totalLeagues;  // league ids are 0 .. totalLeagues - 1

    // Any other id, negative ones included, gives (100, 50, 120).
    static LeagueSettings GetLeaguesSettings(int leagueId);
};

}  // namespace Drovane
