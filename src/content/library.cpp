/*
 * Keeps two tables, pictures and sounds, that map a name to a function that makes the thing and to
 * the made thing, if held. The constructor fills both tables and runs none of those functions; a
 * later request by name runs one when nothing is held. Asking for a pointer keeps the result here,
 * while taking hands it over and leaves the entry empty but still able to make it again. Two
 * shared templates do this for both tables, each with its own counter.
 */
#include "content/library.h"

#include "content/crowd.h"
#include "content/flags.h"
#include "content/goal_banner.h"
#include "content/icons.h"
#include "content/pitch.h"
#include "content/results.h"
#include "content/sounds.h"
#include "content/sprites.h"

namespace content {

namespace {

std::string numbered(std::string_view prefix, int i) { return std::string(prefix) + std::to_string(i); }

// The map is sorted by text, so the names come out in that order, not by number: "flag/10" stands
// before "flag/2".
template <typename Entry>
std::vector<std::string> namesOf(const std::map<std::string, Entry, std::less<>>& entries) {
    std::vector<std::string> names;
    names.reserve(entries.size());
    for (const auto& [name, entry] : entries) names.push_back(name);
    return names;
}

// The entry's made thing, made now (and counted) if it is not held; null for an unknown name.
template <typename Entry>
auto heldOrMade(std::map<std::string, Entry, std::less<>>& entries, std::string_view name, int& made)
    -> decltype(&*entries.begin()->second.held) {
    // The map's std::less<> lets find compare a string_view directly, without building a
    // std::string for each look-up.
    auto it = entries.find(name);
    if (it == entries.end()) return nullptr;
    Entry& entry = it->second;
    if (!entry.held) {
        entry.held = entry.make();
        // Counted only after the making has succeeded, so a make that throws leaves both the entry
        // and the count as they were.
        ++made;
    }
    // The pointer leads into the map's own entry. Making other entries does not move it, but
    // taking this same name empties the entry and ends its use.
    return &*entry.held;
}

// The held one handed over, or one made for the taker; the library holds none after.
template <typename Entry>
auto taken(std::map<std::string, Entry, std::less<>>& entries, std::string_view name, int& made)
    -> decltype(entries.begin()->second.held) {
    auto it = entries.find(name);
    if (it == entries.end()) return std::nullopt;
    Entry& entry = it->second;
    if (!entry.held) {
        ++made;
        // Goes straight to the caller without passing through the entry, so a take with nothing
        // held leaves nothing held.
        return entry.make();
    }
    auto given = std::move(entry.held);
    // A moved-from optional still counts as holding a value. Without the reset, the next request
    // would get the emptied leftover instead of a new one, and imagesHeld would count it.
    entry.held.reset();
    return given;
}

}  // namespace

Library::Library() {
    // emplace keeps the first entry for a name and ignores a second, so each name must be
    // registered once.
    auto picture = [this](std::string name, std::function<Image()> make) {
        pictures_.emplace(std::move(name), Picture{std::move(make), std::nullopt});
    };
    for (int team = 0; team < teamCount; ++team) {
        // The id is captured by value because the function runs long after this loop and its
        // variable are gone.
        picture(numbered("flag/", team), [team] { return drawFlag(team); });
        picture(numbered("unit/", team), [team] { return drawUnit(team); });
    }
    for (int look = 0; look < pitchCount; ++look) picture(numbered("pitch/", look), [look] { return drawPitch(look); });
    for (int i = 0; i < resultCount; ++i) {
        picture(numbered("result/en/", i), [i] { return resultImage(i, true); });
        picture(numbered("result/ch/", i), [i] { return resultImage(i, false); });
    }
    // Wrapped in a lambda because the default argument is lost when a function is stored as a
    // std::function taking none; functions without parameters are passed as they are below.
    picture("banner/goal", [] { return goalBannerImage(); });
    picture("banner/goal/ch", [] { return goalBannerImage(false); });
    picture("ball", ballImage);
    picture("ball/map", ballMapImage);
    picture("arrow/power", powerArrowImage);
    picture("arrow/aim", aimArrowImage);
    picture("ring/power", powerRingImage);
    picture("ring/select", selectRingImage);
    picture("bar/timer", timerBarImage);
    picture("bar/back", barBackImage);
    picture("lamp/idle", [] { return lampImage(0x8A9096); });
    picture("lamp/goal", [] { return lampImage(0x2ECC40); });
    picture("lamp/miss", [] { return lampImage(0xE53935); });
    picture("badge/lock", lockBadgeImage);
    picture("badge/tick", tickBadgeImage);
    picture("badge/star", starBadgeImage);
    picture("icon/coin", coinIconImage);
    picture("button", buttonImage);
    picture("panel", panelImage);
    picture("card/locked", [] { return cardImage(false); });
    picture("card/unlocked", [] { return cardImage(true); });
    picture("net", netImage);
    picture("post", postImage);
    picture("trail", trailImage);
    picture("white", whiteImage);

    // Each clip's length in samples is written here so that a run that only records
    // what is heard knows how long each sound lasts without making it; the library's
    // tests check them against the made clips.
    auto sound = [this](std::string name, std::size_t samples, std::function<Clip()> make) {
        sounds_.emplace(std::move(name), Sound{std::move(make), samples, std::nullopt});
    };
    sound("sound/whistle-start", 39690, whistleStartClip);
    sound("sound/whistle-end", 79380, whistleEndClip);
    sound("sound/hit", 7938, hitClip);
    sound("sound/post", 44100, postClip);
    sound("sound/goal", 68355, goalHornClip);
    sound("sound/cheer", 132300, cheerClip);
    sound("sound/chant/0", 194040, [] { return chantClip(0); });
    sound("sound/chant/1", 178004, [] { return chantClip(1); });
    sound("sound/chant/2", 183015, [] { return chantClip(2); });
    sound("sound/coins", 30870, coinsClip);
    sound("sound/tap", 3528, tapClip);
    sound("sound/tick", 2646, tickClip);
    sound("sound/knock", 5292, wallKnockClip);
    sound("sound/clack", 3969, unitClackClip);
    sound("sound/no-money", 24255, noMoneyClip);
}

bool Library::hasImage(std::string_view name) const { return pictures_.find(name) != pictures_.end(); }

bool Library::hasClip(std::string_view name) const { return sounds_.find(name) != sounds_.end(); }

std::vector<std::string> Library::imageNames() const { return namesOf(pictures_); }

std::vector<std::string> Library::clipNames() const { return namesOf(sounds_); }

std::size_t Library::imagesHeld() const {
    std::size_t held = 0;
    for (const auto& [name, picture] : pictures_) held += picture.held ? 1 : 0;
    return held;
}

const Image* Library::image(std::string_view name) { return heldOrMade(pictures_, name, imagesMade_); }

std::optional<Image> Library::takeImage(std::string_view name) { return taken(pictures_, name, imagesMade_); }

const Clip* Library::clip(std::string_view name) { return heldOrMade(sounds_, name, clipsMade_); }

std::optional<Clip> Library::takeClip(std::string_view name) { return taken(sounds_, name, clipsMade_); }

double Library::clipSeconds(std::string_view name) const {
    auto it = sounds_.find(name);
    // Uses the default rate of a Clip, 44100, so 39690 samples give 0.9 seconds. The cast keeps
    // the fraction, which whole-number division would drop; a clip made at another rate would not
    // fit this sum.
    return it == sounds_.end() ? 0 : static_cast<double>(it->second.samples) / Clip{}.sampleRate;
}

}  // namespace content
