/*
 * Checks how command-line words become the game's options. A helper builds an argument list like
 * the one main receives and hands it to the parser, whose result holds either the options or an
 * error message. A table of bad values is compared with the exact message for each, so a change of
 * wording or limits must be made here too. A valid line then shows that the values arrive
 * unchanged, some of them at their upper limits.
 */
#include "app/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

platform::Result<app::Options> parse(std::vector<std::string> words) {
    // The program name takes the first place, as in a real argv. It must go in before the pointers
    // are collected, since inserting can move the strings.
    words.insert(words.begin(), "tablefootball");
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    return app::parseOptions(static_cast<int>(argv.size()), argv.data());
}

// Every value is taken as what it says or refused with a message: nothing is read as
// something else, and no number reaches a conversion it does not fit.
TEST(Options, NumbersAndNamesOutOfRangeAreRefusedWithAMessage) {
    // Some values sit where a careless conversion would go wrong: 4294967296 is one more than 32
    // bits hold, and 4294968576 is 2^32 + 1280, which would wrap round to a plausible width of
    // 1280. An empty value is refused in the same words as a missing one.
    const std::pair<std::vector<std::string>, std::string> refused[] = {
        {{"--seed", "1e20"}, "--seed takes a whole number from 0 to 4294967295, not '1e20'"},
        {{"--seed", "nan"}, "--seed takes a whole number from 0 to 4294967295, not 'nan'"},
        {{"--seed", "inf"}, "--seed takes a whole number from 0 to 4294967295, not 'inf'"},
        {{"--seed", "1.5"}, "--seed takes a whole number from 0 to 4294967295, not '1.5'"},
        {{"--seed", "-3"}, "--seed takes a whole number from 0 to 4294967295, not '-3'"},
        {{"--seed", "4294967296"}, "--seed takes a whole number from 0 to 4294967295, not '4294967296'"},
        {{"--seconds", "inf"}, "--seconds takes a number of seconds from 0 to 86400, not 'inf'"},
        {{"--seconds", "nan"}, "--seconds takes a number of seconds from 0 to 86400, not 'nan'"},
        {{"--seconds", "1e300"}, "--seconds takes a number of seconds from 0 to 86400, not '1e300'"},
        {{"--screenshot-after", "-1"}, "--screenshot-after takes a number of seconds from 0 to 86400, not '-1'"},
        {{"--window", "4294968576x720"},
         "--window takes WIDTHxHEIGHT, each from 64 to 16384, e.g. 1280x720, not '4294968576x720'"},
        {{"--window", "1280x720x"}, "--window takes WIDTHxHEIGHT, each from 64 to 16384, e.g. 1280x720, not '1280x720x'"},
        {{"--window", "1280.5x720"},
         "--window takes WIDTHxHEIGHT, each from 64 to 16384, e.g. 1280x720, not '1280.5x720'"},
        {{"--data-dir", ""}, "--data-dir needs a value"},
        {{"--headless", "--script", ""}, "--script needs a value"},
        {{"--log"}, "--log needs a value"},
    };
    for (const auto& [words, message] : refused) {
        auto refused = parse(words);
        ASSERT_FALSE(refused) << words[0];
        EXPECT_EQ(refused.error(), message);
    }
    // The largest seed and the longest time are accepted, so both ranges include their upper ends.
    auto o = parse({"--seed", "4294967295", "--seconds", "86400", "--window", "1280x720", "--data-dir", "d"});
    ASSERT_TRUE(o) << o.error();
    EXPECT_EQ(o->seed, 4294967295u);
    EXPECT_EQ(o->seconds, 86400);
    EXPECT_EQ(o->width, 1280);
    EXPECT_EQ(o->height, 720);
    EXPECT_TRUE(o->windowGiven);  // the window opens at that size, not at the remembered one
    EXPECT_EQ(o->dataDir, "d");
    EXPECT_FALSE(parse({"--seed", "1"})->windowGiven);
}

}  // namespace
