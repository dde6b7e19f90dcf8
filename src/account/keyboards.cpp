/*
 * Gives page buttons their keyboard and quit actions. Each keyboard action has two bodies chosen
 * at compile time: on Windows it goes through the device service or a window message, elsewhere it
 * only logs through notHere. Quitting is the same on every platform.
 */
#include "account/keyboards.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/device/device.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

void notHere(const char* what) { platform::log(std::string(what) + ": the Windows on-screen keyboards are not on this platform"); }

}  // namespace

bool onScreenKeyboards() {
#ifdef _WIN32
    return true;
#else
    return false;
#endif
}

void keyboard::ops(platform::Ops& o) {
    o.op("Show", [this] { Show(); });
    o.op("ShowShow", [this] { ShowShow(); });
}

void keyboard::Show() {
#ifdef _WIN32
    engine().services().get<platform::Device>().startProcess(kOnScreenKeyboard, {});
#else
    notHere("keyboard: Show");
#endif
}

void keyboard::ShowShow() {
#ifdef _WIN32
    engine().services().get<platform::Device>().openUrl(kTouchKeyboardUrl);
#else
    notHere("keyboard: ShowShow");
#endif
}

void showkeyboard::ops(platform::Ops& o) {
    o.op("ShowTouchKeyboard", [this] { ShowTouchKeyboard(); });
    o.op("HideTouchKeyboard", [this] { HideTouchKeyboard(); });
}

// The window flag is unnamed because it has no effect here.
bool showkeyboard::ExternalCall(const std::string& program, const std::string& arguments, bool) {
    // Whatever the window flag, no shell reads the program or its arguments.
    std::vector<std::string> args;
    // The whole text is passed as one argument, so "a b" is not split in two; empty text gives no
    // argument rather than an empty one.
    if (!arguments.empty()) args.push_back(arguments);
    return engine().services().get<platform::Device>().startProcess(program, args);
}

void showkeyboard::ShowTouchKeyboard() {
#ifdef _WIN32
    ExternalCall(kTouchKeyboard, "", false);
#else
    notHere("showkeyboard: ShowTouchKeyboard");
#endif
}

void showkeyboard::HideTouchKeyboard() {
#ifdef _WIN32
    // No window when the keyboard is not open: the close request reaches nothing, quietly.
    HWND window = FindWindowA(kWindowClass, nullptr);
    // Posted rather than sent, so the game does not wait for the keyboard's window to handle it.
    PostMessageA(window, kSysCommand, kClose, 0);
#else
    notHere("showkeyboard: HideTouchKeyboard");
#endif
}

void ProcessStar::ops(platform::Ops& o) { o.op("ProcessStart", [this] { ProcessStart(); }); }

// Starts no process, whatever the name says: it asks the engine to quit.
void ProcessStar::ProcessStart() { engine().requestQuit(); }
