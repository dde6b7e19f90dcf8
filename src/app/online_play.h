#pragma once
// The set-up screen's online page, in its two-player and crazy layouts: "On this device"
// plays as before (the crazy table against the computer), "Online" shows the page instead of
// the start button. "Create" makes a match with this screen's left column, length and pitch
// (a crazy table from the crazy layout, both sides human) and shows its code while it waits
// for the guest; "Join" takes the code typed in the field and the guest's own column: the
// right one, or the crazy layout's only one. Both lead
// to the table once the two devices are there. Like the start button, each can be tapped only
// while its column shows a team and a formation the player owns, and neither while a made
// match waits for its guest. Where the platform has an on-screen keyboard,
// a button beside the field opens it. Without an online session (tests of the scene alone)
// the choice stays hidden.
#include "platform/core/component.h"

namespace Drovane {
class ConfigController;
}

namespace app {

class OnlineSession;

class OnlinePlay : public platform::Component {
public:
    platform::GameObject* config = nullptr;       // carries the ConfigController
    platform::GameObject* choice = nullptr;       // the two buttons
    platform::GameObject* deviceChoice = nullptr; // "On this device", read as chosen (ChosenLook)
    platform::GameObject* onlineChoice = nullptr; // "Online"
    platform::GameObject* page = nullptr;         // the online page
    platform::GameObject* startButton = nullptr;  // the screen's own start
    platform::GameObject* createButton = nullptr;
    platform::GameObject* joinButton = nullptr;
    platform::GameObject* codeText = nullptr;     // "Code: ..." once made
    platform::GameObject* statusText = nullptr;   // waiting, or why not
    platform::GameObject* codeField = nullptr;    // the code to join
    platform::GameObject* keyboardButton = nullptr;  // the on-screen keyboard, where there is one
    // The crazy layout's computer, picture and caption: online the other side is a player.
    platform::GameObject* computerPicture = nullptr;
    platform::GameObject* computerCaption = nullptr;

    void describe(platform::Fields& f) override;
    void ops(platform::Ops& o) override;
    void awake() override;
    void update() override;

    void ButtonOnThisDevice();
    void ButtonOnline();
    void ButtonCreateMatch();
    void ButtonJoinMatch();

private:
    void say(platform::GameObject* where, const std::string& text);
    void choose(bool online);
    void startTable();
    // Create and Join follow the locks of the column each plays, and wait while a made match
    // waits for its guest.
    void allowOpenColumnsOnly();
    Drovane::ConfigController* controller() const;

    // The crazy layout's computer is shown on this device, hidden online.
    void showComputer(bool on);

    OnlineSession* session_ = nullptr;
    bool crazyLayout_ = false;
    bool waiting_ = false;
    double nextLook_ = 0;
};

}  // namespace app
