/*
 * Runs the part of the match page that chooses between one device and an online match. awake
 * decides whether the choice is offered, and the buttons switch between the two layouts and create
 * or join a match through the OnlineSession. After a match is created, waiting_ is set and update
 * asks now and then whether the guest has come; joining starts the table straight away. Both ways
 * end in startTable.
 */
#include "app/online_play.h"

#include <utility>

#include "account/keyboards.h"
#include "app/online_session.h"
#include "frontend/chosen_look.h"
#include "frontend/config_controller.h"
#include "match/online_table.h"
#include "platform/core/engine.h"
#include "platform/core/fields.h"
#include "platform/core/object.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_button.h"
#include "store/keys.h"
#include "store/language_switch.h"
#include "store/settings_store.h"

namespace app {

namespace {

const Drovane::Bilingual kCode{"代碼：", "Code: "};
const Drovane::Bilingual kNoCode{"請輸入對方的代碼", "Type the other player's code"};
constexpr double kLookEverySeconds = 0.5;

// Accepts null, so an object left unset in the scene is simply skipped; the functions below rely
// on this.
void show(platform::GameObject* o, bool on) {
    if (o) o->setActive(on);
}

}  // namespace

void OnlinePlay::describe(platform::Fields& f) {
    f.field("config", config);
    f.field("choice", choice);
    f.field("deviceChoice", deviceChoice);
    f.field("onlineChoice", onlineChoice);
    f.field("page", page);
    f.field("startButton", startButton);
    f.field("createButton", createButton);
    f.field("joinButton", joinButton);
    f.field("codeText", codeText);
    f.field("statusText", statusText);
    f.field("codeField", codeField);
    f.field("keyboardButton", keyboardButton);
    f.field("computerPicture", computerPicture);
    f.field("computerCaption", computerCaption);
}

void OnlinePlay::ops(platform::Ops& o) {
    o.op("ButtonOnThisDevice", [this] { ButtonOnThisDevice(); });
    o.op("ButtonOnline", [this] { ButtonOnline(); });
    o.op("ButtonCreateMatch", [this] { ButtonCreateMatch(); });
    o.op("ButtonJoinMatch", [this] { ButtonJoinMatch(); });
}

void OnlinePlay::awake() {
    // Null when no online session is provided. The choice is then hidden, and the create and join
    // buttons do nothing.
    session_ = engine().services().find<OnlineSession>();
    const auto& s = engine().services().get<Drovane::SettingsStore>();
    namespace keys = Drovane::keys;
    // Online play is offered for two layouts only: GameMode 1 without crazy mode, or GameMode 0
    // with it. A tournament or penalties rule out both.
    const bool notTournamentOrPenalties = s.readInt(keys::IsTournament, 0) == 0 && s.readInt(keys::IsPenalty, 0) == 0;
    const bool twoPlayers = s.readInt(keys::GameMode, 0) == 1 && s.readInt(keys::IsCrazyMode, 0) == 0;
    crazyLayout_ = s.readInt(keys::GameMode, 0) == 0 && s.readInt(keys::IsCrazyMode, 0) == 1;
    show(choice, session_ && notTournamentOrPenalties && (twoPlayers || crazyLayout_));
    show(page, false);
    show(keyboardButton, onScreenKeyboards());
}

Drovane::ConfigController* OnlinePlay::controller() const {
    return config ? config->getComponent<Drovane::ConfigController>() : nullptr;
}

// An empty text hides the object as well as clearing it, so say(where, "") is how a line is taken
// off the page.
void OnlinePlay::say(platform::GameObject* where, const std::string& text) {
    if (auto* t = where ? where->getComponent<platform::UIText>() : nullptr) t->text = text;
    show(where, !text.empty());
}

void OnlinePlay::showComputer(bool on) {
    if (!crazyLayout_) return;
    show(computerPicture, on);
    show(computerCaption, on);
}

void OnlinePlay::choose(bool online) {
    // Both buttons are set on each call, one to the opposite of the other, so they cannot both
    // look chosen.
    for (auto [button, on] : {std::pair{deviceChoice, !online}, std::pair{onlineChoice, online}})
        if (auto* look = button ? button->getComponent<Drovane::ChosenLook>() : nullptr) look->setChosen(on);
}

void OnlinePlay::ButtonOnThisDevice() {
    choose(false);
    show(page, false);
    show(startButton, true);
    showComputer(true);
    // a match made here waits for no one now: its code expires unjoined
    waiting_ = false;
}

void OnlinePlay::ButtonOnline() {
    choose(true);
    show(page, true);
    show(startButton, false);
    showComputer(false);
    if (waiting_) return;  // the code stays up while the match waits for its guest
    say(codeText, "");
    say(statusText, "");
}

void OnlinePlay::ButtonCreateMatch() {
    // A second press while a match waits is ignored; it would replace the code already given to
    // the other player.
    if (!session_ || waiting_) return;
    // Saved before the match is created, so that the store already holds the settings on the page.
    // ButtonJoinMatch keeps the same order.
    if (auto* c = controller()) c->saveMatchSettings();
    const auto code = session_->create();
    if (!code) {
        say(statusText, code.error().shown());
        return;
    }
    say(codeText, std::string(kCode.shown()) + *code);
    say(statusText, Drovane::onlineMessage(platform::LockstepState::Waiting)->shown());
    waiting_ = true;
    // Makes the first look due at the next update instead of half a second later.
    nextLook_ = 0;
}

void OnlinePlay::ButtonJoinMatch() {
    if (!session_ || waiting_) return;
    auto* field = codeField ? codeField->getComponent<platform::UITextField>() : nullptr;
    if (!field || field->text.empty()) {
        say(statusText, kNoCode.shown());
        return;
    }
    if (auto* c = controller()) c->saveMatchSettings();
    if (auto joined = session_->join(field->text); !joined) {
        say(statusText, joined.error().shown());
        return;
    }
    startTable();
}

void OnlinePlay::startTable() {
    // On success nothing is shown here; a failure puts its reason in the status line and the page
    // stays usable.
    if (auto started = session_->startAtFrameEnd(); !started) say(statusText, started.error().shown());
}

void OnlinePlay::allowOpenColumnsOnly() {
    const auto* c = controller();
    if (!c) return;
    // Creating depends on column 1 and joining on column 2, except in the crazy layout, where both
    // depend on column 1. While a match waits, both buttons are off whatever the columns say.
    for (auto [button, side] : {std::pair{createButton, 1}, std::pair{joinButton, crazyLayout_ ? 1 : 2}})
        if (auto* b = button ? button->getComponent<platform::UIButton>() : nullptr)
            b->interactable = !waiting_ && c->columnOpen(side);
}

// The buttons are refreshed on each call, but the session is asked only while waiting and at most
// every half second: after a look at 10.0 the next is due at 10.5.
void OnlinePlay::update() {
    allowOpenColumnsOnly();
    if (!waiting_ || engine().time().unscaledTime < nextLook_) return;
    nextLook_ = engine().time().unscaledTime + kLookEverySeconds;
    const auto joined = session_->guestJoined();
    // An error ends the waiting, which frees both buttons for another try. A result of false is no
    // error: the guest has not come yet and the waiting goes on.
    if (!joined) {
        say(statusText, joined.error().shown());
        waiting_ = false;
        return;
    }
    if (!*joined) return;
    // Cleared before the table starts, so that the next update neither asks again nor starts it
    // twice.
    waiting_ = false;
    startTable();
}

}  // namespace app
