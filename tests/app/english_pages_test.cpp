// Every page a player can reach, visited in English and in Chinese: a Chinese text shown under
// the English interface that the Chinese interface shows as well did not follow the language.
// Texts that only the English interface shows in Chinese (the "中文" button) are meant so.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/game_world.h"
#include "platform/core/object.h"
#include "platform/ui/render.h"
#include "platform/ui/ui.h"
#include "store/language_switch.h"

namespace {

// Parts of a page that the page shows later: messages, the signing-in line, the match's
// result, pause and formation pages.
const std::map<std::string, std::vector<std::string>> kLaterParts = {
    {"Login", {"Canvas/MissingMessage", "Canvas/NetworkMessage", "Canvas/ExpiredMessage", "Canvas/SigningIn", "Canvas/RetryBtn"}},
    {"Register",
     {"Canvas/MissingMessage", "Canvas/WrongDateMessage", "Canvas/SentMessage", "Canvas/RefusedMessage",
      "Canvas/NetworkMessage", "Canvas/Sending", "Canvas/RetryBtn"}},
    {"Game", {"GameStatusPlane", "GameStatusPlane/ContinueTournamentBtn", "PausePlane", "FormationPlane"}},
    {"Penalty", {"GameStatusPlane", "GameStatusPlane/ContinueTournamentBtn", "PausePlane", "FormationPlane"}},
};

std::vector<std::string> gameScenes() {
    std::vector<std::string> ids;
    const std::string suffix = ".scene.json";
    for (const auto& entry : std::filesystem::directory_iterator(testsupport::GameWorld::realScenes())) {
        const std::string file = entry.path().filename().string();
        if (file.size() > suffix.size() && file.ends_with(suffix)) ids.push_back(file.substr(0, file.size() - suffix.size()));
    }
    return ids;
}

bool hasChinese(const std::string& s) {
    // Lead bytes of the CJK ideographs and punctuation (U+3000 to U+9FFF) and the full-width forms.
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0xE3 && c <= 0xE9) return true;
        if (c == 0xEF && i + 1 < s.size() && (static_cast<unsigned char>(s[i + 1]) == 0xBC || static_cast<unsigned char>(s[i + 1]) == 0xBD))
            return true;
    }
    return false;
}

std::string pathOf(const platform::GameObject& o) {
    std::string path = o.name;
    for (const platform::Transform* t = o.transform().parent(); t; t = t->parent()) path = t->gameObject().name + "/" + path;
    return path;
}

// The texts the page shows after a few seconds, with its later parts shown, by object path.
std::map<std::string, std::string> shownTexts(const std::string& id, bool chinese) {
    testsupport::GameWorld world;
    Drovane::languageState().isChinese = chinese;
    std::map<std::string, std::string> texts;
    if (!world.load(id)) {
        ADD_FAILURE() << id << ": " << world.lastError;
        return texts;
    }
    world.seconds(2);
    if (auto parts = kLaterParts.find(id); parts != kLaterParts.end())
        for (const std::string& path : parts->second) {
            platform::GameObject* o = world.scene().findPath(path);
            if (!o) ADD_FAILURE() << id << ": no " << path;
            else o->setActive(true);
        }
    world.frames(2);
    for (auto& o : world.scene().objects()) {
        if (o->destroyed() || !o->activeInHierarchy()) continue;
        std::string text;
        if (auto* mesh = o->getComponent<platform::TextMesh>(); mesh && mesh->enabled()) text = mesh->text;
        if (auto* ui = o->getComponent<platform::UIText>(); ui && ui->enabled()) text = ui->text;
        if (!text.empty()) texts[pathOf(*o)] = text;
    }
    Drovane::languageState().isChinese = true;
    return texts;
}

TEST(EnglishPages, NoPageShowsUnderEnglishAChineseTextThatHasAnEnglishVariant) {
    for (const std::string& id : gameScenes()) {
        SCOPED_TRACE(id);
        std::set<std::string> chineseTexts;
        for (const auto& [path, text] : shownTexts(id, true)) chineseTexts.insert(text);
        for (const auto& [path, text] : shownTexts(id, false))
            EXPECT_FALSE(hasChinese(text) && chineseTexts.count(text)) << id << ": " << path << " shows \"" << text << "\"";
    }
}

TEST(EnglishPages, TheDeviceInformationPageNamesTheConnectionAndGivesTheIdRoom) {
    struct Row {
        platform::Reachability reach;
        bool chinese;
        const char* network;
        const char* idLine;
    };
    const Row rows[] = {
        {platform::Reachability::ViaLocalNetwork, false, "Connected by Wi-Fi", "ID: dev-9 Account: "},
        {platform::Reachability::ViaWiredNetwork, false, "Connected by cable", "ID: dev-9 Account: "},
        {platform::Reachability::ViaCarrier, false, "Connected by mobile data", "ID: dev-9 Account: "},
        {platform::Reachability::ViaWiredNetwork, true, "有線網路連接中", "ID:dev-9 帳號:"},
        {platform::Reachability::ViaLocalNetwork, true, "WiFi連接中", "ID:dev-9 帳號:"},
    };
    for (const Row& row : rows) {
        testsupport::GameWorld world;
        Drovane::languageState().isChinese = row.chinese;
        world.device.setDeviceId("dev-9");
        world.device.setReachability(row.reach);
        ASSERT_TRUE(world.load("DeviceInfo")) << world.lastError;
        world.seconds(0.5);
        EXPECT_EQ(world.scene().findPath("Canvas/NetworkValue")->getComponent<platform::UIText>()->text, row.network);
        EXPECT_EQ(world.scene().findPath("Canvas/IdLine")->getComponent<platform::UIText>()->text, row.idLine);
        Drovane::languageState().isChinese = true;
    }
}

}  // namespace
