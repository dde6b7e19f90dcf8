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

void addPictures(Library& lib) {
    std::vector<Image> units = drawUnits();
    for (int team = 0; team < teamCount; ++team) {
        lib.images[numbered("flag/", team)] = drawFlag(team);
        lib.images[numbered("unit/", team)] = std::move(units[team]);
    }
    for (int look = 0; look < pitchCount; ++look) lib.images[numbered("pitch/", look)] = drawPitch(look);
    ResultPictures results = resultImages();
    for (int i = 0; i < resultCount; ++i) {
        lib.images[numbered("result/en/", i)] = std::move(results.english[i]);
        lib.images[numbered("result/ch/", i)] = std::move(results.unlettered[i]);
    }
    lib.images["banner/goal"] = goalBannerImage();
    lib.images["banner/goal/ch"] = goalBannerImage(false);
    lib.images["ball"] = ballImage();
    lib.images["ball/map"] = ballMapImage();
    lib.images["arrow/power"] = powerArrowImage();
    lib.images["arrow/aim"] = aimArrowImage();
    lib.images["ring/power"] = powerRingImage();
    lib.images["ring/select"] = selectRingImage();
    lib.images["bar/timer"] = timerBarImage();
    lib.images["bar/back"] = barBackImage();
    lib.images["lamp/idle"] = lampImage(0x8A9096);
    lib.images["lamp/goal"] = lampImage(0x2ECC40);
    lib.images["lamp/miss"] = lampImage(0xE53935);
    lib.images["badge/lock"] = lockBadgeImage();
    lib.images["badge/tick"] = tickBadgeImage();
    lib.images["badge/star"] = starBadgeImage();
    lib.images["icon/coin"] = coinIconImage();
    lib.images["button"] = buttonImage();
    lib.images["panel"] = panelImage();
    lib.images["card/locked"] = cardImage(false);
    lib.images["card/unlocked"] = cardImage(true);
    lib.images["net"] = netImage();
    lib.images["post"] = postImage();
    lib.images["trail"] = trailImage();
    lib.images["white"] = whiteImage();
}

void addSounds(Library& lib) {
    lib.clips["sound/whistle-start"] = whistleStartClip();
    lib.clips["sound/whistle-end"] = whistleEndClip();
    lib.clips["sound/hit"] = hitClip();
    lib.clips["sound/post"] = postClip();
    lib.clips["sound/goal"] = goalHornClip();
    lib.clips["sound/cheer"] = cheerClip();
    for (int chant = 0; chant < chantCount; ++chant) lib.clips[numbered("sound/chant/", chant)] = chantClip(chant);
    lib.clips["sound/coins"] = coinsClip();
    lib.clips["sound/tap"] = tapClip();
    lib.clips["sound/tick"] = tickClip();
    lib.clips["sound/knock"] = wallKnockClip();
    lib.clips["sound/clack"] = unitClackClip();
    lib.clips["sound/no-money"] = noMoneyClip();
}

}  // namespace

const Image* Library::image(std::string_view name) const {
    auto it = images.find(name);
    return it == images.end() ? nullptr : &it->second;
}

const Clip* Library::clip(std::string_view name) const {
    auto it = clips.find(name);
    return it == clips.end() ? nullptr : &it->second;
}

Library makeLibrary() {
    Library lib;
    addPictures(lib);
    addSounds(lib);
    return lib;
}

}  // namespace content
