#pragma once
// The Windows on-screen keyboards, for builds that run on Windows tablets. `keyboard` starts
// the on-screen keyboard program (Show) or hands the touch keyboard's path to the browser
// hand-off (ShowShow); `showkeyboard` starts the touch keyboard and asks its window to close.
// Elsewhere the buttons do nothing but say so in the log.
#include <string>

#include "platform/core/component.h"

class keyboard final : public platform::Component {
public:
    static constexpr const char* kOnScreenKeyboard = "C:\\Windows\\System32\\osk.exe";
    // Written with doubled backslashes, as the open-URL hand-off receives it.
    static constexpr const char* kTouchKeyboardUrl = "C:\\\\Program Files\\\\Common Files\\\\Microsoft Shared\\\\ink\\\\tabtip.exe";

    void ops(platform::Ops& o) override;
    void Show();
    void ShowShow();
};

class showkeyboard final : public platform::Component {
public:
    static constexpr const char* kTouchKeyboard = "C:\\Program Files\\Common Files\\Microsoft Shared\\ink\\tabtip.exe";
    static constexpr const char* kWindowClass = "IPTip_Main_Window";
    static constexpr unsigned kSysCommand = 274;   // WM_SYSCOMMAND
    static constexpr unsigned kClose = 61536;      // SC_CLOSE

    void ops(platform::Ops& o) override;
    void ShowTouchKeyboard();
    void HideTouchKeyboard();
    // Starts the program with the argument text, never through a shell. False when it could not.
    bool ExternalCall(const std::string& program, const std::string& arguments, bool hideWindow);
};

// Whether this platform has the on-screen keyboards these start (Windows); pages show their
// keyboard buttons only where it does.
bool onScreenKeyboards();

// `ProcessStar`: the page's quit button.
class ProcessStar final : public platform::Component {
public:
    void ops(platform::Ops& o) override;
    void ProcessStart();
};
