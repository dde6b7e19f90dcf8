#pragma once
// The account pages' messages (the flow machines show them through "LogString"), in the
// display language of the moment they are written, and the events the account components
// send their machines.
#include "store/language_switch.h"

namespace account_texts {

using Drovane::Bilingual;

inline constexpr Bilingual AccountWrong{"帳號錯誤，請重新輸入", "Unknown account, please check it and try again"};
inline constexpr Bilingual PasswordWrong{"密碼錯誤，請重新輸入", "Wrong password, please try again"};
inline constexpr Bilingual NotYetActivated{"此帳號尚未啟用", "This account is not activated yet"};
inline constexpr Bilingual Expired{"此帳號已到期", "This account has expired"};
inline constexpr Bilingual StatusNotEnabled{"此帳號狀態未啟用", "This account is switched off"};
inline constexpr Bilingual CourseNotEnabledAtLogin{"此課程未啟用", "This course is not open"};
inline constexpr Bilingual CourseNotEnabledAtCheck{"課程未啟用", "The course is not open"};
inline constexpr Bilingual SignedInElsewhere{"已有其他使用者登入此帳號", "Someone else has signed in to this account"};
inline constexpr Bilingual AccountOrPasswordWrong{"帳密錯誤，請重新輸入", "Wrong account or password, please try again"};
// The device information page's line: the identifier, then the signed-in account.
inline constexpr Bilingual IdCaption{"ID:", "ID: "};
inline constexpr Bilingual AccountCaption{"帳號:", "Account: "};

}  // namespace account_texts

namespace account_events {

inline constexpr const char* Correct = "Correct";
inline constexpr const char* Error = "Error";
inline constexpr const char* Network = "Network";
inline constexpr const char* Quit = "Quit";

}  // namespace account_events
