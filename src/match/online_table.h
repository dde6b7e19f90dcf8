#pragma once
// The two-player table played by two devices in lockstep: what both sides' set-ups write to
// the store, how the table starts alike on both, which side's pointer a frame applies, the
// state both compare, and what the players read when the match stops.
//
// The side whose turn it is holds the pointer, as on one device; the other side's press
// reaches the table only on the pause button, its own formation button and page, or a
// canvas button; a formation button and page are their side's alone, and a side that
// pressed keeps the pointer until it lets go. The pause keys of both sides count; while the table is paused,
// the pointer is the pausing side's, so only it pages through the pause and formation pages,
// and its presses on the other side's units, around the pause page, are dropped.
//
// On a crazy table both sides hold the turn at once and flick whenever their side is armed:
// the pointer is side one's, and side two's press on the table (not on those buttons, and
// not while the table is paused) becomes a touch of its own (SideTwoPointer), with its moves
// and its release, so that each side's pointer reaches its own units alone. Side two's
// presses on the buttons take the pointer as on the two-player table.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/result.h"
#include "platform/lockstep_driver.h"
#include "platform/lockstep_wire.h"
#include "store/language_switch.h"

namespace platform {
class Engine;
}

namespace Drovane {

class SettingsStore;

// The set-ups that travel with a match: the host's table and side one, the guest's side two
// (its set-up's own column: the right one, or the only one of a set-up against the computer).
nlohmann::json hostSetup(const SettingsStore& store);
nlohmann::json guestSetup(const SettingsStore& store);
// Writes the two-player match both devices start from (a crazy table if the host's set-up
// says so); fails with why not when a set-up is malformed.
platform::Result<void> applyOnlineSetup(SettingsStore& store, const nlohmann::json& host, const nlohmann::json& guest);
// The formations each side's player may pick on its own device (see formationsOpenTo), from
// the set-ups; a set-up that does not say opens its own formation alone.
std::array<int, 2> formationsOpenToSides(const nlohmann::json& host, const nlohmann::json& guest);

// What a player reads in each state of an online match (none while playing).
const Bilingual* onlineMessage(platform::LockstepState state);

class OnlineTable {
public:
    OnlineTable(platform::Engine& engine, std::uint32_t seed, std::array<int, 2> formationsOpen)
        : engine_(engine), seed_(seed), formationsOpen_(formationsOpen) {}

    // The table is about to wake: a fresh class-wide match state, the match's seed, the game
    // clock at zero, each side's formations. The display language and the sign-in stay the
    // player's.
    void starting();
    platform::FrameInput merge(const std::array<platform::FrameInput, 2>& both);
    // Every moving body's position and velocity, the scores, the clocks, the turn.
    std::uint64_t hash() const;
    // The side that paused last (and so the one that left through the pause page), or -1.
    int pausedBy() const { return pausedBy_; }

    // Logs the state's message and shows it on the scene's "Canvas/OnlineMessage" text, if any
    // (the table's, or the menu's once the other side left through its pause page).
    void show(platform::LockstepState state, std::uint32_t mismatchFrame);

private:
    // Whether a side may press where this press lands whatever the turn (a canvas button, the
    // pause button, its own formation button and page), and whether the press pauses the
    // table; nullopt off those buttons, where the turn decides.
    struct ButtonPress {
        bool allowed = false;
        bool pauses = false;
    };
    std::optional<ButtonPress> buttonPress(int side, const platform::InputEvent& e) const;
    // The press lands on one of that side's units.
    bool onUnitOf(int side, const platform::InputEvent& e) const;
    // Side two's press, move or release as its own touch, on a crazy table; false for its other events.
    bool sideTwoTouch(const platform::InputEvent& e, bool paused, platform::FrameInput& out);

    platform::Engine& engine_;
    std::uint32_t seed_;
    std::array<int, 2> formationsOpen_;
    bool crazy_ = false;
    bool sideTwoHeld_ = false;  // side two's own touch is down
    int holder_ = -1;  // the side whose press is held
    int pausedBy_ = -1;
};

}  // namespace Drovane
