#pragma once
// The account pages' messages (the flow machines show them through "LogString") and the
// events the account components send their machines.
namespace account_texts {

inline constexpr const char* AccountWrong = "帳號錯誤，請重新輸入";
inline constexpr const char* PasswordWrong = "密碼錯誤，請重新輸入";
inline constexpr const char* NotYetActivated = "此帳號尚未啟用";
inline constexpr const char* Expired = "此帳號已到期";
inline constexpr const char* StatusNotEnabled = "此帳號狀態未啟用";
inline constexpr const char* CourseNotEnabledAtLogin = "此課程未啟用";
inline constexpr const char* CourseNotEnabledAtCheck = "課程未啟用";
inline constexpr const char* SignedInElsewhere = "已有其他使用者登入此帳號";
inline constexpr const char* AccountOrPasswordWrong = "帳密錯誤，請重新輸入";

}  // namespace account_texts

namespace account_events {

inline constexpr const char* Correct = "Correct";
inline constexpr const char* Error = "Error";
inline constexpr const char* Network = "Network";
inline constexpr const char* Quit = "Quit";

}  // namespace account_events
