// A whole 480 s two-player match on the real Game table, headless, with seeded random
// flicks: how many simulated seconds run per wall second, and how much of that the solver's
// own step takes in the same run (the engine's overhead is the rest). For comparison the
// same physics world is also stepped alone (the same bodies, shapes and materials, the same
// flick impulses at the same steps, nothing else); awake body-steps tell how much moving
// each of the two worlds did.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "frontend/register.h"
#include "match/global_game_manager.h"
#include "match/player_ai.h"
#include "match/player_controller.h"
#include "match/register.h"
#include "match_play.h"
#include "platform/builtin_components.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/physics/physics.h"
#include "platform/ui/camera.h"
#include "store/settings_store.h"
#include "store/store_components.h"

namespace {

using Drovane::GlobalGameManager;
using platform::Vec3;

constexpr double kFrame = 1.0 / 60;
constexpr double kMatchSeconds = 480;

struct Flick {
    long step;  // the physics step after which the impulse was applied
    std::size_t body;  // index among the match's moving bodies
    Vec3 impulse;
};

// Both sides' units, side one's first, as the line-up lists them.
std::vector<platform::GameObject*> humanUnits() {
    std::vector<platform::GameObject*> all = Drovane::PlayerAI::playerTeam;
    all.insert(all.end(), Drovane::PlayerAI::player2Team.begin(), Drovane::PlayerAI::player2Team.end());
    return all;
}


// The physics of the table as the solver alone sees it.
struct BareWorld {
    b2World world{b2Vec2(0, 0)};
    std::vector<b2Body*> moving;

    // Copies every active collider of the scene; `movers` lists the moving objects in order.
    BareWorld(platform::Scene& scene, const std::vector<platform::GameObject*>& movers) {
        const float k = platform::kMetersPerUnit;
        for (auto& owned : scene.objects()) {
            platform::GameObject& o = *owned;
            if (!o.activeInHierarchy()) continue;
            auto* rb = o.getComponent<platform::RigidBody>();
            std::vector<platform::Collider*> shapes;
            for (auto& c : o.components()) {
                if (c->type() != typeid(platform::Collider)) continue;
                auto* col = static_cast<platform::Collider*>(c.get());
                if (col->isActiveAndEnabled() && col->layer() != "ui") shapes.push_back(col);
            }
            if (shapes.empty()) continue;
            const Vec3 p = o.transform().position();
            const Vec3 scale = o.transform().lossyScale();
            b2BodyDef def;
            def.type = rb ? b2_dynamicBody : b2_staticBody;
            def.position = {p.x * k, p.y * k};
            if (rb) {
                def.linearDamping = rb->linearDrag();
                def.angularDamping = rb->angularDrag();
                def.bullet = rb->continuous();
                def.fixedRotation = rb->freezeRotation();
            }
            b2Body* body = world.CreateBody(&def);
            for (platform::Collider* c : shapes) {
                b2CircleShape circle;
                b2PolygonShape box;
                b2FixtureDef f;
                if (c->shape() == platform::Collider::Shape::Circle) {
                    circle.m_radius = c->radius() * std::max(std::abs(scale.x), std::abs(scale.y)) * k;
                    f.shape = &circle;
                } else {
                    box.SetAsBox(c->size().x * std::abs(scale.x) * k / 2, c->size().y * std::abs(scale.y) * k / 2);
                    f.shape = &box;
                }
                f.isSensor = c->isTrigger();
                f.density = 1;
                f.friction = c->friction();
                f.restitution = c->bounciness();
                f.restitutionThreshold = 0.05f * k;
                body->CreateFixture(&f);
            }
            if (rb) {
                b2MassData mass;
                body->GetMassData(&mass);
                mass.I *= rb->mass() / mass.mass;
                mass.mass = rb->mass();
                body->SetMassData(&mass);
            }
        }
        for (platform::GameObject* o : movers) {
            const Vec3 p = o->transform().position();
            b2Body* found = nullptr;
            for (b2Body* b = world.GetBodyList(); b; b = b->GetNext())
                if (b->GetType() == b2_dynamicBody && (b->GetPosition() - b2Vec2(p.x * k, p.y * k)).Length() < 1e-4f)
                    found = b;
            moving.push_back(found);
        }
    }

    long awakeBodySteps = 0;

    // The match's steps with its flick impulses; the wall seconds it took.
    double replay(long steps, const std::vector<Flick>& flicks) {
        const auto start = std::chrono::steady_clock::now();
        std::size_t next = 0;
        for (long s = 0; s < steps; ++s) {
            for (; next < flicks.size() && flicks[next].step <= s; ++next)
                if (b2Body* b = moving[flicks[next].body]) {
                    const Vec3 j = flicks[next].impulse * platform::kMetersPerUnit;
                    b->ApplyLinearImpulseToCenter({j.x, j.y}, true);
                }
            world.Step(0.02f, 8, 3);
            for (b2Body* b : moving)
                if (b && b->IsAwake()) ++awakeBodySteps;
        }
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
};

// The last "shoot power: " the game logged since the flick.
struct ShotPower {
    float value = 0;
    platform::LogSubscription sub{[this](std::string_view line) {
        constexpr std::string_view prefix = "shoot power: ";
        if (line.substr(0, prefix.size()) == prefix) value = std::stof(std::string(line.substr(prefix.size())));
    }};
};

// A benchmark that measures nothing must not pass for one that ran: say why and stop.
[[noreturn]] void fail(const std::string& why) {
    std::fprintf(stderr, "match benchmark: %s\n", why.c_str());
    std::exit(1);
}

void BM_TwoPlayerMatch480s(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "tablefootball-bench-match";
    double matchWall = 0, bareWall = 0, solverWall = 0;
    long flicksMade = 0, goals = 0, matchAwake = 0, bareAwake = 0;
    std::uint32_t seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(dir);
        auto store = std::make_unique<Drovane::SettingsStore>(dir);
        benchsupport::presetTwoPlayers480s(*store);
        platform::Engine engine(std::filesystem::path(TABLEFOOTBALL_SOURCE_DIR) / "scenes", seed);
        platform::registerBuiltinComponents(engine.registry());
        Drovane::registerStoreComponents(engine.registry(), engine.inspector());
        Drovane::registerMatchComponents(engine.registry(), engine.inspector());
        Drovane::registerFrontendComponents(engine.registry(), engine.inspector());
        const auto storeProvided = engine.services().provide(*store);
        ShotPower power;
        benchsupport::RandomPlayer player(seed++);
        state.ResumeTiming();

        const auto start = std::chrono::steady_clock::now();
        if (auto error = engine.loadSceneNow("Game")) fail("the Game table does not load: " + *error);
        engine.frame(kFrame);
        const std::vector<platform::GameObject*> movers = humanUnits();
        std::vector<Flick> flicks;
        long frames = 1;
        while (!Drovane::matchState().gameIsFinished && frames < static_cast<long>((kMatchSeconds + 30) / kFrame)) {
            platform::GameObject* released = player.beforeFrame(engine);
            power.value = 0;
            engine.frame(kFrame);
            ++frames;
            if (released && power.value > 0) {
                const Vec3 along = (released->transform().position() - player.pullTo()).normalized();
                const auto at = std::find(movers.begin(), movers.end(), released) - movers.begin();
                flicks.push_back({static_cast<long>(frames * kFrame / 0.02), static_cast<std::size_t>(at), along * power.value});
            }
        }
        matchWall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

        state.PauseTiming();
        if (!Drovane::matchState().gameIsFinished) fail("the match did not end");
        const platform::Physics::SolverWork& work = platform::Physics::of(*engine.scene()).solverWork();
        solverWall += work.stepSeconds;
        matchAwake += work.awakeBodySteps;
        flicksMade += static_cast<long>(flicks.size());
        goals += Drovane::matchState().playerGoals + Drovane::matchState().opponentGoals;
        // The bare world starts from the kick-off line-up: the sides' formation positions.
        if (auto error = engine.loadSceneNow("Game")) fail("the Game table does not load again: " + *error);
        for (int i = 0; i < 70; ++i) engine.frame(kFrame);
        BareWorld bare(*engine.scene(), humanUnits());
        bareWall += bare.replay(static_cast<long>(frames * kFrame / 0.02), flicks);
        bareAwake += bare.awakeBodySteps;
        state.ResumeTiming();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["simulated_s_per_wall_s"] = kMatchSeconds * runs / matchWall;
    state.counters["bare_world_simulated_s_per_wall_s"] = kMatchSeconds * runs / bareWall;
    // Match time over the solver's own step time in that match: 1 would be no engine at all.
    state.counters["match_over_solver_step"] = matchWall / solverWall;
    state.counters["match_over_bare_world"] = matchWall / bareWall;
    state.counters["awake_body_steps_match"] = static_cast<double>(matchAwake) / runs;
    state.counters["awake_body_steps_bare"] = static_cast<double>(bareAwake) / runs;
    state.counters["flicks_per_match"] = static_cast<double>(flicksMade) / runs;
    state.counters["goals_per_match"] = static_cast<double>(goals) / runs;
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_TwoPlayerMatch480s)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
