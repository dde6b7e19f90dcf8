// Seeded matches of every table kind, played to the end and hashed, against hashes kept here.
// The determinism test catches a match that differs between two runs; this one catches a match
// that differs between two commits. A change of the physics or the rules that moves a result
// changes a hash: update it in the same commit, saying why the results moved.
#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <string_view>

#include "bench/match_play.h"
#include "match/match_state.h"
#include "match_table.h"
#include "platform/core/class_state.h"
#include "platform/physics/physics.h"

namespace {


// FNV-1a, 64 bits: the same value on every compiler, library and processor.
class Fnv {
public:
    void add(std::string_view bytes) {
        for (unsigned char c : bytes) hash_ = (hash_ ^ c) * 0x100000001b3ull;
        add(std::uint32_t(0xff));  // ends the field, so "ab" "c" differs from "a" "bc"
    }
    void add(std::uint32_t word) {
        for (int i = 0; i < 4; ++i) hash_ = (hash_ ^ ((word >> (8 * i)) & 0xffu)) * 0x100000001b3ull;
    }
    void add(float f) { add(std::bit_cast<std::uint32_t>(f)); }
    void add(platform::Vec3 v) {
        add(v.x);
        add(v.y);
        add(v.z);
    }
    std::string hex() const {
        char text[17];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash_));
        return text;
    }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

struct Kind {
    const char* name;
    const char* scene;
    Drovane::MatchSetup setup;
    std::uint32_t seed;
    const char* hash;
};

// Every log line of the match, the whole store at its end, and the exact positions and
// velocities of the ball and every unit. Each seed was picked for a match with goals.
std::string playAndHash(const Kind& kind) {
    matchtest::Table t;
    t.engine.random().seed(kind.seed);
    writeMatchSetup(t.store, kind.setup);
    EXPECT_TRUE(t.load(kind.scene)) << t.lastError;
    benchsupport::RandomPlayer player(kind.seed);
    for (int frame = 0; frame < 600 * 60 && !Drovane::matchState().gameIsFinished; ++frame) {
        player.beforeFrame(t.engine);
        t.frames(1);
    }
    EXPECT_TRUE(Drovane::matchState().gameIsFinished) << kind.name;
    t.frames(120);  // the result and its rewards are stored

    Fnv hash;
    for (const std::string& line : t.log.lines()) hash.add(line);
    for (const auto& [key, value] : t.store.entries()) {
        hash.add(key);
        if (const int* i = std::get_if<int>(&value)) hash.add(static_cast<std::uint32_t>(*i));
        else hash.add(std::get<std::string>(value));
    }
    for (const char* tag : {"ball", "Player", "Player_2", "Opponent"})
        for (platform::GameObject* o : t.scene().findAllWithTag(tag)) {
            hash.add(o->transform().position());
            if (auto* body = o->getComponent<platform::RigidBody>()) hash.add(body->velocity());
        }
    return hash.hex();
}

Drovane::MatchSetup against(Drovane::MatchSetup s, int isCrazy, int isPenalty) {
    s.gameMode = 0;
    s.isCrazyMode = isCrazy;
    s.isPenalty = isPenalty;
    return s;
}

TEST(GoldenTest, SeededMatchesOfEveryTableKindEndAsTheyDid) {
    Drovane::MatchSetup twoPlayers;
    twoPlayers.player2Formation = 1;
    const Kind kinds[] = {
        {"two players", "Game", twoPlayers, 11, "d2f152116383dd9e"},
        {"against the computer", "Game", against({}, 0, 0), 7, "31fa457330355d12"},
        {"crazy", "Game", against({}, 1, 0), 2, "a64451c3bbeba87e"},
        {"penalties", "Penalty", against({}, 0, 1), 6, "1b9ef452ebdfcfc7"},
    };
    for (const Kind& kind : kinds) {
        platform::resetClassWideState();
        EXPECT_EQ(playAndHash(kind), kind.hash) << kind.name;
    }
}

}  // namespace
