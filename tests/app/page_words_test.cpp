// The fixed words of the match tables — the buttons under the table, the pause page, the
// formation picker and the result page — show in the display language, and only in it.
#include <set>
#include <string>

#include "match/ingame_formation.h"
#include "match/match_state.h"
#include "penalty_table.h"
#include "platform/ui/ui.h"

namespace matchtest {
namespace {

// Loads both match scenes in both languages, raises the pages and gathers the texts then showing
// into one set. That set is checked two ways: each listed word must be in it in the display
// language, and no text in it may carry the other language's characters. The second check also
// reaches texts that are not in the word list. Language and the side asking for a formation are
// set in shared state before the scene loads.
struct Word {
    const char* english;
    const char* chinese;
};

const Word kWords[] = {
    {"Formation", "陣型"},
    {"Paused", "暫停"},
    {"Resume", "繼續"},
    {"Restart", "重新開始"},
    {"Menu", "主選單"},
    {"Continue", "繼續錦標賽"},
    {"Goals", "進球"},
    {"Shots", "射門"},
    {"Passes", "傳球"},
    {"Shots on goal", "射正"},
    {"Player 1: choose a formation", "玩家一：選擇陣型"},
    {"Done", "完成"},
    {"The new formation takes effect at the next kick-off", "新陣型將於下次開球時生效"},
};

// Every text on screen, 3D or on a canvas.
std::set<std::string> shownTexts(platform::Scene& scene) {
    // A set, so a word that stands on several buttons counts once.
    std::set<std::string> texts;
    for (auto& o : scene.objects()) {
        if (o->destroyed() || !o->activeInHierarchy()) continue;
        if (auto* mesh = o->getComponent<platform::TextMesh>(); mesh && mesh->enabled() && !mesh->text.empty())
            texts.insert(mesh->text);
        if (auto* text = o->getComponent<platform::UIText>(); text && text->enabled() && !text->text.empty())
            texts.insert(text->text);
    }
    return texts;
}

// Works byte by byte on UTF-8: the bytes of a Chinese character are all 0x80 or above, so none can
// pass for a letter.
bool hasLatinLetter(const std::string& s) {
    for (char c : s)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
    return false;
}
// The cast matters where plain char is signed: a byte such as 0xE9 would be negative there and
// would not compare as 0x80 or above.
bool hasNonAscii(const std::string& s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return true;
    return false;
}

TEST(PageWords, EveryPageAndButtonSpeaksTheDisplayLanguage) {
    for (const char* scene : {"Game", "Penalty"})
        for (bool chinese : {false, true}) {
            SCOPED_TRACE(testing::Message() << scene << (chinese ? ", Chinese" : ", English"));
            PenaltyTable t;
            if (std::string(scene) == "Game") presetTwoPlayers(t.store);
            Drovane::languageState().isChinese = chinese;
            // The word list holds the picker's heading for player 1, so the picker must come up as
            // asked for by side one.
            matchState().formationChangeRequestID = 1;
            ASSERT_TRUE(t.load(scene)) << t.lastError;
            t.frames(1);
            // A parent comes before its child in this list, and the button is switched on by
            // itself as well: raising the page does not change the button's own active flag.
            for (const char* page : {"GameStatusPlane", "GameStatusPlane/ContinueTournamentBtn", "PausePlane", "FormationPlane"})
                t.path(page).setActive(true);
            t.frames(1);

            const std::set<std::string> texts = shownTexts(t.scene());
            for (const Word& w : kWords) EXPECT_TRUE(texts.count(chinese ? w.chinese : w.english)) << w.english;
            if (std::string(scene) == "Penalty") {
                EXPECT_FALSE(t.path("Canvas/TimeText").activeInHierarchy()) << "the clock that stands still is not shown";
            }
            for (const std::string& s : texts) {
                // Digits and ASCII punctuation pass in both languages, so a score or a clock such
                // as "1:30" needs no exception.
                if (chinese) {
                    EXPECT_FALSE(hasLatinLetter(s) && s != "II") << "\"" << s << "\" in Chinese";  // II: the pause sign
                } else {
                    EXPECT_FALSE(hasNonAscii(s)) << "\"" << s << "\" in English";
                }
            }
        }
}

}  // namespace
}  // namespace matchtest
