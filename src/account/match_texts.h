#pragma once
// Why a match could not be made, joined, started or kept going, in both display languages:
// the set-up screen's online page shows the reason in the language of the moment; the log and
// the scripts read its English.
#include <string>

#include "store/language_switch.h"

struct MatchProblem {
    Drovane::Bilingual text;
    std::string detail;  // the same in both languages (a refusal's code, the network's own words)

    std::string english() const { return text.english + detail; }
    // The page shows it as a sentence, with a capital; the log keeps the English as it is.
    std::string shown() const {
        std::string s = text.shown() + detail;
        if (!s.empty() && s[0] >= 'a' && s[0] <= 'z') s[0] = static_cast<char>(s[0] - 'a' + 'A');
        return s;
    }
};

namespace match_texts {

using Drovane::Bilingual;

// The service's refusals
inline constexpr Bilingual SignedInElsewhere{"此帳號已在其他裝置登入", "the account signed in on another device"};
inline constexpr Bilingual SignInFirst{"請先登入", "sign in first"};
inline constexpr Bilingual NoSuchCode{"沒有這個代碼的比賽", "no match has that code"};
inline constexpr Bilingual MatchFull{"這場比賽已有兩位玩家", "that match has its two players"};
inline constexpr Bilingual CodeExpired{"這個代碼已過期", "that code has expired"};
inline constexpr Bilingual NotAPlayer{"這台裝置不是這場比賽的玩家", "this device plays no side of that match"};
inline constexpr Bilingual MatchEnded{"這場比賽已結束", "that match has ended"};
inline constexpr Bilingual InputLost{"比賽服務遺失了這台裝置的輸入", "the service lost this device's input"};
inline constexpr Bilingual Refused{"比賽服務拒絕了要求", "the service refused"};
// The way there and this device's own steps
inline constexpr Bilingual NoAnswer{"比賽服務沒有回應", "the match service did not answer"};
inline constexpr Bilingual Unreachable{"無法連上比賽服務", "the match service cannot be reached"};
inline constexpr Bilingual AnswerIncomplete{"比賽服務的回應不完整", "the match service's answer is incomplete"};
inline constexpr Bilingual InAMatch{"這台裝置已在比賽中", "this device is in a match already"};
inline constexpr Bilingual NothingToWaitFor{"沒有等待中的比賽", "no match to wait for"};
inline constexpr Bilingual NothingToStart{"沒有可開始的比賽：請先建立或加入一場", "no match to start: create or join one first"};
inline constexpr Bilingual Started{"比賽已經開始", "the match has started already"};
inline constexpr Bilingual NeverJoined{"對方玩家沒有加入", "the other player did not join"};
inline constexpr Bilingual NotJoinedYet{"對方玩家還沒有加入", "the other player has not joined yet"};
inline constexpr Bilingual NoCatchingUp{"無法取回這台裝置先前的輸入", "this device's earlier input cannot be fetched"};
inline constexpr Bilingual SetupIncomplete{"比賽的設定不完整", "the match's set-up is incomplete"};
inline constexpr Bilingual NoTable{"無法開啟球桌", "the table cannot be opened"};

}  // namespace match_texts
