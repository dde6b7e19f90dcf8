/*
 * Makes one match out of two devices' set-ups and input. Both set-ups pass range checks and go
 * into the store, then starting() resets the shared match state and seeds the engine. merge()
 * turns a frame's input from both sides into the single input the table sees, while holder_,
 * pausedBy_ and sideTwoHeld_ carry pointer ownership over to the next frame. hash() condenses the
 * resulting state for comparison, and show() tells the players why play stopped.
 * applyOnlineSetup() has to run before starting(), which reads the crazy-mode key back from the
 * store.
 */
#include "match/online_table.h"

#include <cstring>

#include "match/global_game_manager.h"
#include "match/ingame_formation.h"
#include "match/match_state.h"
#include "match/pause_screen_ray.h"
#include "match/side_two_pointer.h"
#include "platform/core/class_state.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/flow/flow_machine.h"
#include "platform/physics/physics.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_layout.h"
#include "store/keys.h"
#include "store/settings_store.h"
#include "teams/formation_manager.h"

namespace Drovane {

namespace {

using platform::InputEvent;
using platform::LockstepState;

// Ids beyond a table fall back to its default row where they are read; this only keeps
// what travels to plain small numbers.
constexpr int kLargestSetting = 1000;
// A set-up's formations its player may pick (bits, see formationsOpenTo).
constexpr std::string_view kFormationsOpen = "FormationsOpen";
// Where a table, or the menu it was left for, shows what the players read.
constexpr std::string_view kMessagePath = "Canvas/OnlineMessage";
// The table's own buttons, by name.
constexpr std::string_view kPauseButton = "PauseBtn";
// Indexed by side, 0 for side one and 1 for side two, so buttonPress() can compare the index with
// the side that pressed.
constexpr std::array<std::string_view, 2> kFormationButtons{"P1-newFormationButton", "P2-newFormationButton"};
// The first is matched as a whole name, the second as a prefix, so whatever follows
// "BtnFormation-0" still counts as a pick.
constexpr std::string_view kFormationPageDone = "BtnDone", kFormationPagePick = "BtnFormation-0";

const Bilingual kWaiting{"等待對方玩家…", "Waiting for the other player…"};
const Bilingual kMismatch{"兩台裝置的比賽不再一致", "The two devices no longer agree"};
const Bilingual kOtherLeft{"對方玩家已離開", "The other player left"};
const Bilingual kAbandoned{"對方玩家沒有回來，比賽已放棄", "The other player did not come back: the match is abandoned"};
const Bilingual kFailed{"無法連上比賽服務", "The match service cannot be reached"};

// Tests the key alone, not e.down, so a release matches as well as a press.
bool isPauseKey(const InputEvent& e) { return e.kind == InputEvent::Key && (e.key == "P" || e.key == "Escape"); }
bool isPointer(const InputEvent& e) {
    return e.kind == InputEvent::Pointer || e.kind == InputEvent::Move || e.kind == InputEvent::TouchEvent;
}

// Xors in one byte at a time and multiplies modulo 2^64, so the order of the add() calls matters:
// both devices must add the same values, of the same types, in the same order.
struct Hash {
    std::uint64_t h = 1469598103934665603ull;
    template <class T>
    void add(T value) {
        unsigned char bytes[sizeof value];
        // Copies the raw bits, so the comparison is exact: floats that differ in the last bit, or
        // 0.0 and -0.0, give different hashes.
        std::memcpy(bytes, &value, sizeof value);
        for (unsigned char b : bytes) h = (h ^ b) * 1099511628211ull;
    }
};

// Accepts only whole numbers from 0 to 1000: 1000 passes, while 1001, -1, 2.5, a string or an
// absent key all give nullopt. The value is read as 64 bits before the check, so a huge number is
// refused and not cut down into the range.
std::optional<int> setting(const nlohmann::json& setup, std::string_view key) {
    const std::string k(key);
    if (!setup.is_object() || !setup.contains(k) || !setup[k].is_number_integer()) return std::nullopt;
    const auto v = setup[k].get<std::int64_t>();
    if (v < 0 || v > kLargestSetting) return std::nullopt;
    return static_cast<int>(v);
}

}  // namespace

nlohmann::json hostSetup(const SettingsStore& s) {
    return {{std::string(keys::PlayerFlag), s.readInt(keys::PlayerFlag)},
            {std::string(keys::PlayerFormation), s.readInt(keys::PlayerFormation)},
            {std::string(kFormationsOpen), formationsOpenTo(s)},
            {std::string(keys::GameTime), s.readInt(keys::GameTime)},
            {std::string(keys::GameField), s.readInt(keys::GameField)},
            {std::string(keys::IsCrazyMode), s.readInt(keys::IsCrazyMode) == 1 ? 1 : 0}};
}

// The values always travel under side two's keys, even when they were read from side one's column,
// so the reading side needs to know only one set of names.
nlohmann::json guestSetup(const SettingsStore& s) {
    // a set-up against the computer shows one column, the player's own
    const bool oneColumn = s.readInt(keys::GameMode, 1) == 0;
    return {{std::string(keys::Player2Flag), oneColumn ? s.readInt(keys::PlayerFlag) : s.readInt(keys::Player2Flag, 1)},
            {std::string(keys::Player2Formation),
             s.readInt(oneColumn ? keys::PlayerFormation : keys::Player2Formation)},
            {std::string(kFormationsOpen), formationsOpenTo(s)}};
}

std::array<int, 2> formationsOpenToSides(const nlohmann::json& host, const nlohmann::json& guest) {
    // A mask with a bit for a formation that does not exist is refused, and the side then gets its
    // own formation's bit alone: formation 2 gives 1 << 2 = 4. The mask goes through setting(), so
    // kLargestSetting bounds it too.
    auto of = [](const nlohmann::json& setup, std::string_view formationKey) {
        if (auto open = setting(setup, kFormationsOpen); open && *open < (1 << FormationManager::formations))
            return *open;
        return 1 << setting(setup, formationKey).value_or(0);
    };
    return {of(host, keys::PlayerFormation), of(guest, keys::Player2Formation)};
}

// All six required values are checked before the first write, so a failure leaves the store as it
// was.
platform::Result<void> applyOnlineSetup(SettingsStore& s, const nlohmann::json& host, const nlohmann::json& guest) {
    auto flag1 = setting(host, keys::PlayerFlag), formation1 = setting(host, keys::PlayerFormation),
         time = setting(host, keys::GameTime), field = setting(host, keys::GameField),
         flag2 = setting(guest, keys::Player2Flag), formation2 = setting(guest, keys::Player2Formation);
    if (!flag1 || !formation1 || !time || !field) return platform::Failure("the host's set-up is incomplete");
    if (!flag2 || !formation2) return platform::Failure("the guest's set-up is incomplete");
    s.writeInt(keys::GameMode, 1);
    for (auto key : {keys::IsLeague, keys::IsTournament, keys::IsPenalty}) s.writeInt(key, 0);
    // An absent or out-of-range crazy flag compares unequal to 1 and means an ordinary table, not
    // a failure.
    s.writeInt(keys::IsCrazyMode, setting(host, keys::IsCrazyMode) == 1 ? 1 : 0);
    s.writeInt(keys::PlayerFlag, *flag1);
    s.writeInt(keys::PlayerFormation, *formation1);
    s.writeInt(keys::GameTime, *time);
    s.writeInt(keys::GameField, *field);
    s.writeInt(keys::Player2Flag, *flag2);
    s.writeInt(keys::Player2Formation, *formation2);
    // Side two's choice is stored under the opponent keys as well, so code reading either pair
    // finds the same team and formation.
    s.writeInt(keys::OpponentFlag, *flag2);
    s.writeInt(keys::OpponentFormation, *formation2);
    return {};
}

// Returns a pointer to a constant that lives as long as the program, so callers may keep it.
// Playing and Left give nullptr, which show() takes as the order to hide the text.
const Bilingual* onlineMessage(LockstepState state) {
    switch (state) {
        case LockstepState::Waiting: return &kWaiting;
        case LockstepState::Mismatch: return &kMismatch;
        case LockstepState::OtherLeft: return &kOtherLeft;
        case LockstepState::Abandoned: return &kAbandoned;
        case LockstepState::Failed: return &kFailed;
        case LockstepState::Playing:
        case LockstepState::Left: break;
    }
    return nullptr;
}

void OnlineTable::starting() {
    // the player's own: the display language, and the sign-in and region the account pages
    // keep in the flow globals (the next match asks the service with them)
    const bool chinese = languageState().isChinese;
    // Taken as a copy before the reset and put back after it; a reference would see the globals
    // after they had been reset.
    platform::FlowVariables account = platform::FlowMachine::globals();
    platform::resetClassWideState();
    languageState().isChinese = chinese;
    platform::FlowMachine::globals() = std::move(account);
    engine_.random().seed(seed_);
    engine_.restartGameClock();
    matchState().formationsOpenToSide = formationsOpen_;
    platform::Time& t = engine_.time();
    // merge() reads a time scale of 0 as paused, so a table must not inherit that from an earlier
    // one. The fixed step of 0.02 s, 50 steps a second, has to be equal on both devices.
    t.timeScale = 1;
    t.fixedDeltaTime = 0.02;
    holder_ = pausedBy_ = -1;
    crazy_ = engine_.services().get<SettingsStore>().readInt(keys::IsCrazyMode) == 1;
    sideTwoHeld_ = false;
}

// The three outcomes differ: nullopt leaves the press to the turn, an allowed press goes through
// whatever the turn, and a button found but not allowed is dropped even if that side holds the
// turn. The canvas is asked first, so a widget hides any table object beneath it.
std::optional<OnlineTable::ButtonPress> OnlineTable::buttonPress(int side, const InputEvent& e) const {
    platform::Scene* scene = engine_.scene();
    if (!scene || e.kind != InputEvent::Pointer || !e.down) return std::nullopt;
    if (platform::canvasWidgetAt(*scene, e.position).widget) return ButtonPress{true, false};
    const auto hit = hitUnderScreenPoint(*scene, e.position);
    if (!hit || !hit->gameObject) return std::nullopt;
    const std::string& name = hit->gameObject->name;
    if (name == kPauseButton) return ButtonPress{true, true};
    for (int s = 0; s < 2; ++s)
        if (name == kFormationButtons[s]) return ButtonPress{side == s, false};
    // The request ID counts sides from 1: with ID 2 only side 1 may press here, and with ID 0
    // neither side may.
    if (name == kFormationPageDone || name.starts_with(kFormationPagePick))
        return ButtonPress{side == matchState().formationChangeRequestID - 1, false};
    return std::nullopt;
}

bool OnlineTable::onUnitOf(int side, const InputEvent& e) const {
    platform::Scene* scene = engine_.scene();
    const auto hit = scene ? hitUnderScreenPoint(*scene, e.position) : std::nullopt;
    return hit && hit->gameObject && hit->gameObject->tag == (side == 0 ? "Player" : "Player_2");
}

// True means the event is used up and merge() must skip it. The pause, holder and button checks
// apply only to a new touch; one already down is followed to its release, so the table still
// receives its Ended phase if a pause comes in between.
bool OnlineTable::sideTwoTouch(const InputEvent& e, bool paused, platform::FrameInput& out) {
    const bool pressing = e.kind == InputEvent::Pointer && e.down;
    if (!sideTwoHeld_) {
        // a press of side two's on the table, whatever side one does; a press on the buttons
        // takes the engine's pointer as on the two-player table
        if (!pressing || paused || holder_ == 1 || buttonPress(1, e)) return false;
        sideTwoHeld_ = true;
        out.push_back({InputEvent::TouchEvent, {}, false, e.position, SideTwoPointer::kTouch, platform::TouchPhase::Began});
        return true;
    }
    // Swallowed while the touch is held, since passing them on as well would report the same
    // finger twice.
    if (e.kind == InputEvent::TouchEvent) return true;  // the device's own touches follow its pointer
    const bool ends = e.kind == InputEvent::Pointer && !e.down;
    // a press again without a release between (lost on the way) is a new touch
    const platform::TouchPhase phase = pressing ? platform::TouchPhase::Began
                                       : ends   ? platform::TouchPhase::Ended
                                                : platform::TouchPhase::Moved;
    out.push_back({InputEvent::TouchEvent, {}, false, e.position, SideTwoPointer::kTouch, phase});
    if (ends) sideTwoHeld_ = false;
    return true;
}

platform::FrameInput OnlineTable::merge(const std::array<platform::FrameInput, 2>& both) {
    platform::FrameInput out;
    // Read once, before this frame's input is applied, so a pause key in this frame does not
    // change who owns the pointer until a later one.
    const bool paused = engine_.time().timeScale == 0;
    // Pause keys are gathered from both sides ahead of pointer events. The key that resumes play
    // leaves pausedBy_ alone, because it arrives while paused; if both sides pause in the same
    // frame, side two is recorded.
    for (int side = 0; side < 2; ++side)
        for (const InputEvent& e : both[side])
            if (isPauseKey(e)) {
                if (!paused) pausedBy_ = side;
                out.push_back(e);
            }
    // On a crazy table both turn flags are set, and testing playersTurn first gives the pointer to
    // side one. With neither flag set the owner is -1, and only button presses can take the
    // pointer.
    const int owner = paused                       ? pausedBy_
                      : matchState().playersTurn   ? 0
                      : matchState().opponentsTurn ? 1
                                                   : -1;
    // The fixed side order keeps the merged input equal on both devices, and lets side one win
    // when both sides could take a free pointer in the same frame.
    for (int side = 0; side < 2; ++side) {
        for (const InputEvent& e : both[side]) {
            if (!isPointer(e)) continue;
            if (crazy_ && side == 1 && sideTwoTouch(e, paused, out)) continue;
            const bool pressing = e.kind == InputEvent::Pointer && e.down;
            // Only a free pointer can be taken. For example, in side two's turn a press by side
            // one on bare table finds no button and 0 != 1, so holder_ stays -1 and the press is
            // dropped below.
            if (holder_ < 0 && pressing) {
                // while paused the pages are the pausing side's alone; the other side's units
                // are never its own, though they may be seen around the pause page
                const std::optional<ButtonPress> button = paused ? std::nullopt : buttonPress(side, e);
                if (button ? button->allowed : side == owner && !(paused && onUnitOf(1 - side, e))) holder_ = side;
                if (button && button->allowed && button->pauses) pausedBy_ = side;
            }
            // With nobody holding, the owner's bare moves still pass, so the pointer can hover.
            // Its releases and touches do not.
            const bool mine = holder_ == side || (holder_ < 0 && side == owner && e.kind == InputEvent::Move);
            if (!mine) continue;
            out.push_back(e);
            // Cleared after the release has been passed on, so the table sees the end of the
            // press. Until then the holder keeps the pointer even if the turn changes.
            if (e.kind == InputEvent::Pointer && !e.down) holder_ = -1;
        }
    }
    return out;
}

// Bodies are added in scene order, so both devices must hold their objects in the same order. With
// no scene, only the match state and clocks count.
std::uint64_t OnlineTable::hash() const {
    Hash h;
    if (platform::Scene* scene = engine_.scene()) {
        for (const auto& object : scene->objects()) {
            const auto* body = object->getComponent<platform::RigidBody>();
            if (!body) continue;
            const platform::Vec3 p = object->transform().position(), v = body->velocity();
            for (float f : {p.x, p.y, v.x, v.y, body->angularVelocity()}) h.add(f);
        }
    }
    h.add(matchState().playerGoals);
    h.add(matchState().opponentGoals);
    h.add(matchState().round);
    h.add(matchState().gameTimer);
    h.add(matchState().playersTurn);
    h.add(matchState().opponentsTurn);
    h.add(engine_.time().time);
    h.add(engine_.time().timeSinceLevelLoad);
    return h.h;
}

// Logging comes before the scene lookup, so the reason is recorded even when no scene or message
// text exists. On Playing or Left the text is emptied and hidden.
void OnlineTable::show(LockstepState state, std::uint32_t mismatchFrame) {
    const Bilingual* message = onlineMessage(state);
    if (state == LockstepState::Mismatch) {
        platform::log(std::string("online: ") + kMismatch.english + " (frame " + std::to_string(mismatchFrame) + ")");
    } else if (message) {
        platform::log(std::string("online: ") + message->english);
    } else if (state == LockstepState::Playing) {
        platform::log("online: playing on");
    }
    platform::Scene* scene = engine_.scene();
    // hidden until it has something to say, so found by its path
    platform::GameObject* shown = scene ? scene->findPath(kMessagePath) : nullptr;
    if (!shown) return;
    if (auto* text = shown->getComponent<platform::UIText>()) text->text = message ? message->shown() : "";
    shown->setActive(message != nullptr);
}

}  // namespace Drovane
