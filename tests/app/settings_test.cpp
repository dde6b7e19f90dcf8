// The settings page, tapped as a player would, and what the tables then sound like.
#include <gtest/gtest.h>

#include "frontend/sound_settings.h"
#include "page_world.h"
#include "platform/audio/audio.h"

namespace {

using frontendtest::PageWorld;
namespace keys = Drovane::keys;

// The volume the recorder heard the clip's last play at.
float lastVolume(const platform::AudioRecorder& audio, const std::string& clip) {
    // No real volume is -1, so a clip that was never played fails the comparison. Later plays
    // overwrite earlier ones, which leaves the last.
    float v = -1;
    for (const auto& p : audio.plays())
        if (p.clip == clip) v = p.volume;
    return v;
}

TEST(SettingsTest, VolumesStepByTenWithinTheRangeAndAreHeardAtOnce) {
    PageWorld w;
    w.open("Settings");
    EXPECT_EQ(w.shown("Canvas/Effects/Value"), "100%");
    // The button still takes the tap at the top of the range; only the value stays where it is.
    EXPECT_TRUE(w.tap("Canvas/Effects/Up"));  // already full
    EXPECT_EQ(w.store.readInt(keys::SettingsEffectsVolume), 100);
    for (int i = 0; i < 3; ++i) w.tap("Canvas/Effects/Down");
    EXPECT_EQ(w.shown("Canvas/Effects/Value"), "70%");
    EXPECT_EQ(w.store.readInt(keys::SettingsEffectsVolume), 70);
    EXPECT_FLOAT_EQ(lastVolume(w.audio, "sound/tap"), 0.7f);

    // Ten steps cover the whole range from 100 to 0, so twelve taps also show that the volume
    // stops at 0.
    for (int i = 0; i < 12; ++i) w.tap("Canvas/Crowd/Down");
    EXPECT_EQ(w.shown("Canvas/Crowd/Value"), "0%");
    EXPECT_EQ(w.store.readInt(keys::SettingsCrowdVolume), 0);
    // The cheer is played even at volume 0. If it were skipped there, the last one recorded would
    // still be a louder one.
    EXPECT_FLOAT_EQ(lastVolume(w.audio, "sound/cheer"), 0.0f);
    w.tap("Canvas/Crowd/Up");
    EXPECT_FLOAT_EQ(lastVolume(w.audio, "sound/cheer"), 0.1f);
}

// The table's whistle is an effect, its chants and cheers are the crowd's.
TEST(SettingsTest, TheTablesPlayEffectsAndTheCrowdAtTheirOwnVolumes) {
    PageWorld w;
    w.store.writeInt(keys::SettingsEffectsVolume, 50);
    w.store.writeInt(keys::SettingsCrowdVolume, 20);
    // The volumes were written straight to the store, not through the page's buttons, so they are
    // applied by hand before the table opens.
    Drovane::applySoundSettings(w.store);
    w.store.writeInt(keys::GameMode, 1);
    w.open("Game");
    w.seconds(2);  // the kick-off whistle blows 1.5 s in
    EXPECT_FLOAT_EQ(lastVolume(w.audio, "sound/whistle-start"), 0.5f);
    // Longer than the longest gap of 35 s, so at least one chant falls due.
    w.seconds(40);  // the crowd chants every 15 to 35 s
    int crowd = 0;
    for (const auto& p : w.audio.plays()) {
        // rfind with position 0 tests for a prefix, so every chant counts, whatever follows in its
        // name.
        if (p.clip.rfind("sound/chant", 0) == 0 || p.clip == "sound/cheer") {
            EXPECT_FLOAT_EQ(p.volume, 0.2f) << p.clip;
            ++crowd;
        }
    }
    // Without this the loop would also pass if the crowd had stayed silent.
    EXPECT_GT(crowd, 0);
}

TEST(SettingsTest, StoredValuesOutOfRangeAreHeldInside) {
    PageWorld w;
    w.store.writeInt(keys::SettingsEffectsVolume, 250);
    w.store.writeInt(keys::SettingsCrowdVolume, -40);
    w.store.writeInt(keys::SettingsReplaysKept, 7);
    w.open("Settings");
    EXPECT_EQ(w.shown("Canvas/Effects/Value"), "100%");
    EXPECT_EQ(w.shown("Canvas/Crowd/Value"), "0%");
    EXPECT_EQ(w.shown("Canvas/Replays/Value"), "5");  // the nearest choice
    // The limits have to hold in the sound as well as on the page: 250 is heard as 1.0 and -40 as
    // 0.0.
    Drovane::applySoundSettings(w.store);
    EXPECT_FLOAT_EQ(platform::audioState().volumeOf("sound/whistle-end"), 1.0f);
    EXPECT_FLOAT_EQ(platform::audioState().volumeOf("sound/chant/2"), 0.0f);
}

TEST(SettingsTest, ReplaysKeptStepThroughTheChoices) {
    PageWorld w;
    w.open("Settings");
    EXPECT_EQ(w.shown("Canvas/Replays/Value"), "20");
    // Two taps lead from 20 to 100; the third finds no higher choice and must not wrap round to
    // the lowest.
    for (const char* want : {"50", "100", "100"}) {
        w.tap("Canvas/Replays/Up");
        EXPECT_EQ(w.shown("Canvas/Replays/Value"), want);
    }
    for (int i = 0; i < 6; ++i) w.tap("Canvas/Replays/Down");
    EXPECT_EQ(w.shown("Canvas/Replays/Value"), "5");
    // The store holds the number of replays itself, not its position among the choices.
    EXPECT_EQ(w.store.readInt(keys::SettingsReplaysKept), 5);
}

// The language changes for this session only: nothing is stored, and the page opens again in it.
TEST(SettingsTest, TheLanguageSwitchesThePageAndStoresNothing) {
    PageWorld w;
    w.open("Settings");
    EXPECT_TRUE(w.active("Canvas/Effects/Caption/En"));
    w.tap("Canvas/Language/Switch");
    w.seconds(0.5);
    // The checks below are about the page opened anew, so without the reload there is no point in
    // going on.
    ASSERT_TRUE(w.reloaded());
    EXPECT_TRUE(Drovane::languageState().isChinese);
    EXPECT_TRUE(w.active("Canvas/Effects/Caption/Ch"));
    EXPECT_FALSE(w.active("Canvas/Effects/Caption/En"));
    // Looks through all the stored keys, so the language is caught under any key with "Language"
    // in its name.
    for (const auto& [key, value] : w.store.entries()) EXPECT_EQ(key.find("Language"), std::string::npos) << key;
}

TEST(SettingsTest, BackLeadsToTheMenuAfterTheTap) {
    PageWorld w;
    w.open("Settings");
    w.tap("Canvas/Page/BackButton");
    EXPECT_EQ(w.heard("sound/tap"), 1);
    // The tap sounds at once, while the request for the menu is looked for only after this wait.
    w.seconds(0.5);
    EXPECT_TRUE(w.asked("Menu"));
}

TEST(SettingsTest, TheMenuOpensItWithTheTap) {
    PageWorld w;
    w.open("Menu");
    EXPECT_TRUE(w.tap("Canvas/BottomBar/SettingsBtn"));
    EXPECT_EQ(w.heard("sound/tap"), 1);
    // Here the scene itself must have changed, not only been asked for, so the wait covers the
    // change as well.
    w.seconds(1);
    EXPECT_EQ(w.scene().id(), "Settings");
}

}  // namespace
