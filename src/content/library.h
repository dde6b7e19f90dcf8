#pragma once
// The game's pictures and sounds, made by code when first asked for. Nothing is read
// from or cached on disk; the same build always makes the same bytes (a fixed
// internal seed drives every random choice). The library knows every name, and every
// clip's length, without making anything.
//
// Images are straight-alpha RGBA, 8 bits per channel, row 0 at the top.
// Clips are mono 16-bit at 44.1 kHz, faded in and out so they never click.
//
// Names (ids in decimal):
//   flag/0 … flag/32        team flags by team id, 128×80, opaque; no two alike
//   unit/0 … unit/32        the team's unit disc from above, 128×128: the flag in a
//                           circle with a rim, transparent outside
//   pitch/0 … pitch/2       field looks, 1024×576: mown stripes, checks, dark grass;
//                           white touchlines, halfway line, centre circle, penalty and
//                           goal areas, spots, arcs and goal nets
//   ball                    128×128, white with black patches, transparent outside
//   ball/map                256×128, opaque, the ball's panels by longitude (x, from -180°)
//                           and latitude (y, from the top pole), unlit: what a sphere
//                           shape wraps round itself
//   arrow/power             256×64, points along +x, yellow-to-red gradient
//   arrow/aim               512×32, points along +x, a long dotted white guide
//   ring/power              128×128, a glowing ring
//   ring/select             128×128, dashed selection ring drawn under a unit
//   bar/timer, bar/back     256×32, turn-timer bar fill and its backing
//   banner/goal             512×256, ribbon with big "GOAL!" lettering, transparent outside
//   banner/goal/ch          the same ribbon with an empty band: the Chinese banner's words
//                           are written over it in the interface's font
//   lamp/idle, lamp/goal, lamp/miss   64×64 penalty lamps: grey, green, red
//   badge/lock, badge/tick, badge/star  64×64 shop and formation badges
//   icon/coin               64×64 coin
//   button                  256×96 rounded light button face (tint it with a colour)
//   panel                   512×288 rounded dark translucent page backing
//   net                     64×64 net mesh that tiles, transparent between strings
//   post                    32×128 goal post, shaded like a round bar across x
//   trail                   64×16 soft white streak for the ball's trail, strongest at x = 63
//   white                   1×1 white
//   result/en/0 … result/en/4   512×256 result pictures with English words:
//                           0 "YOU WIN!" (side one beats the computer), 1 "YOU LOSE"
//                           (the computer wins), 2 "PLAYER 1 WINS!", 3 "PLAYER 2 WINS!",
//                           4 "DRAW!" (either mode)
//   result/ch/0 … result/ch/4   the same artwork with a red band and no letters: the
//                           interface writes the Chinese words over the band (pixels
//                           x 30–482, y 116–236 in both languages), since CJK
//                           lettering needs a font
//   sound/whistle-start     one long blast
//   sound/whistle-end       two short blasts and a long one
//   sound/hit               a unit striking the ball
//   sound/post              the ball ringing off a goal post
//   sound/goal              a stadium horn
//   sound/cheer             a crowd swell
//   sound/chant/0 … sound/chant/2   crowd chants, a few seconds each
//   sound/coins             coins paid or received
//   sound/tap               a button tap
//   sound/tick              a short tick: each of a turn's last five seconds
//   sound/knock             a unit against the border or a post, soft and low
//   sound/clack             two units meeting
//   sound/no-money          a low refusal buzz
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace content {

inline constexpr int teamCount = 33;
inline constexpr int pitchCount = 3;
inline constexpr int resultCount = 5;
inline constexpr int chantCount = 3;

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // straight alpha, row 0 = top
};

struct Clip {
    int sampleRate = 44100;
    std::vector<std::int16_t> samples;  // mono
};

class Library {
public:
    // Knows every name; makes nothing yet.
    Library();

    bool hasImage(std::string_view name) const;
    bool hasClip(std::string_view name) const;
    std::vector<std::string> imageNames() const;
    std::vector<std::string> clipNames() const;

    // Made on first ask and kept; nullptr for a name the library does not make.
    const Image* image(std::string_view name);
    const Clip* clip(std::string_view name);
    // The image for one who keeps its own copy of the pixels (a texture): the library no
    // longer holds it, and makes it again if it is asked for later.
    std::optional<Image> takeImage(std::string_view name);
    // The clip for one who keeps its own copy of the samples (the sound output), the same way.
    std::optional<Clip> takeClip(std::string_view name);
    // The clip's length in seconds, known without making it; 0 for an unknown name.
    double clipSeconds(std::string_view name) const;

    // How many pictures and clips were made so far; one made again counts again.
    int imagesMade() const { return imagesMade_; }
    int clipsMade() const { return clipsMade_; }
    // How many made pictures the library holds now (not taken).
    std::size_t imagesHeld() const;

private:
    struct Picture {
        std::function<Image()> make;
        std::optional<Image> held;
    };
    struct Sound {
        std::function<Clip()> make;
        std::size_t samples;  // the made clip's length
        std::optional<Clip> held;
    };
    std::map<std::string, Picture, std::less<>> pictures_;
    std::map<std::string, Sound, std::less<>> sounds_;
    int imagesMade_ = 0, clipsMade_ = 0;
};

}  // namespace content
