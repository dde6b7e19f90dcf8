#include "app/online_session.h"

#include <chrono>
#include <thread>

#include "frontend/aspect_ratio_camera_fitter.h"
#include "match/global_game_manager.h"
#include "match/match_state.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/net/http_client.h"
#include "store/scene_ids.h"
#include "store/settings_store.h"

namespace app {

namespace {

using Clock = std::chrono::steady_clock;
using platform::LockstepState;

// Longest a single step waits for the service's answer.
constexpr auto kAnswerWait = std::chrono::seconds(10);

double wallSeconds() { return std::chrono::duration<double>(Clock::now().time_since_epoch()).count(); }

// The answer of one blocking request; nullopt and why not.
std::optional<ServiceAnswer> ask(platform::HttpClient& http, const MatchIdentity& id, const char* path,
                                 const platform::FormFields& fields, MatchProblem& why) {
    platform::HttpRequest r = postMatch(http, id, path, fields);
    const auto until = Clock::now() + kAnswerWait + MatchConnection::kLongestWait;
    while (!r.done() && Clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!r.done()) {
        why = {match_texts::NoAnswer, {}};
        return std::nullopt;
    }
    platform::Result<ServiceAnswer> a = readAnswer(r.response());
    if (!a) {
        why = {match_texts::Unreachable, ": " + a.error()};
        return std::nullopt;
    }
    if (a->code != 100) {
        why = matchRefusal(a->code);
        return std::nullopt;
    }
    return std::move(*a);
}

}  // namespace

OnlineSession::OnlineSession(platform::Engine& engine, Drovane::SettingsStore& store, platform::HttpClient& http,
                             bool headless)
    : engine_(engine), store_(store), http_(http), headless_(headless) {}

OnlineSession::~OnlineSession() {
    if (driver_) driver_->release();
    if (startingTable_) engine_.sceneStarting = previousStarting_;
}

bool OnlineSession::free() {
    if (startingTable_ && !over_) return false;
    // a match that ended, or one made or joined whose table never started, is let go of
    driver_.reset();
    connection_.reset();
    table_.reset();
    if (startingTable_) engine_.sceneStarting = previousStarting_;
    previousStarting_ = nullptr;
    code_.clear();
    side_ = -1;
    seed_ = 0;
    host_ = guest_ = nlohmann::json();
    ownKept_ = 0;
    tableLoad_ = 0;
    startingTable_ = tableStarted_ = over_ = false;
    return true;
}

std::optional<MatchProblem> OnlineSession::create(std::string& code) {
    if (!free()) return MatchProblem{match_texts::InAMatch, {}};
    id_ = matchIdentity(engine_);
    if (id_.token.empty()) return MatchProblem{match_texts::SignInFirst, {}};
    MatchProblem why;
    auto a = ask(http_, id_, "create", {{"setup", Drovane::hostSetup(store_).dump()}}, why);
    if (!a) return why;
    code_ = memberText(a->body, "match");
    side_ = 0;
    seed_ = a->body.value("seed", 0u);
    host_ = Drovane::hostSetup(store_);
    code = code_;
    platform::log("online: match " + code_ + " made; waiting for the other player");
    return std::nullopt;
}

std::optional<MatchProblem> OnlineSession::join(const std::string& typed) {
    if (!free()) return MatchProblem{match_texts::InAMatch, {}};
    id_ = matchIdentity(engine_);
    if (id_.token.empty()) return MatchProblem{match_texts::SignInFirst, {}};
    MatchProblem why;
    auto a = ask(http_, id_, "join", {{"match", typed}, {"setup", Drovane::guestSetup(store_).dump()}}, why);
    if (!a) return why;
    const nlohmann::json& b = a->body;
    if (!b.contains("side") || !b["side"].is_number_integer() || !b.contains("known") || !b["known"].is_array() ||
        b["known"].size() != 2)
        return MatchProblem{match_texts::AnswerIncomplete, {}};
    code_ = memberText(b, "match");
    side_ = b["side"].get<int>() == 0 ? 0 : 1;
    seed_ = b.value("seed", 0u);
    host_ = b.value("host", nlohmann::json::object());
    guest_ = b.value("guest", nlohmann::json::object());
    ownKept_ = b["known"][side_].is_number_unsigned() ? b["known"][side_].get<std::uint32_t>() : 0;
    platform::log("online: joined match " + code_ + (ownKept_ > 0 ? " again" : ""));
    return std::nullopt;
}

std::optional<MatchProblem> OnlineSession::askStatus(int waitMs, bool& joined) {
    joined = guest_.is_object() && !guest_.empty();
    if (joined) return std::nullopt;
    MatchProblem why;
    auto a = ask(http_, id_, "status", {{"match", code_}, {"wait", std::to_string(waitMs)}}, why);
    if (!a) return why;
    if (a->body.value("expired", false)) return matchRefusal(442);
    joined = a->body.value("joined", false);
    if (joined) guest_ = a->body.value("guest", nlohmann::json::object());
    return std::nullopt;
}

std::optional<MatchProblem> OnlineSession::guestJoined(bool& joined) {
    joined = false;
    if (side_ < 0) return MatchProblem{match_texts::NothingToWaitFor, {}};
    return askStatus(0, joined);
}

std::optional<MatchProblem> OnlineSession::start(double mostSeconds) {
    if (side_ < 0) return MatchProblem{match_texts::NothingToStart, {}};
    if (startingTable_) return MatchProblem{match_texts::Started, {}};
    const auto until = Clock::now() + std::chrono::duration<double>(std::max(0.0, mostSeconds));
    for (bool joined = false; !joined;) {
        if (auto why = askStatus(1000, joined)) return why;
        if (!joined && Clock::now() >= until) return MatchProblem{match_texts::NeverJoined, {}};
    }
    if (auto error = prepareTable()) return error;
    if (auto loaded = engine_.loadSceneNow(std::string(Drovane::sceneIds::Game)); !loaded)
        return MatchProblem{match_texts::NoTable, ": " + loaded.error()};
    return std::nullopt;
}

std::optional<MatchProblem> OnlineSession::startAtFrameEnd() {
    if (side_ < 0) return MatchProblem{match_texts::NothingToStart, {}};
    if (startingTable_) return MatchProblem{match_texts::Started, {}};
    bool joined = false;
    if (auto why = askStatus(0, joined)) return why;
    if (!joined) return MatchProblem{match_texts::NotJoinedYet, {}};
    if (auto error = prepareTable()) return error;
    engine_.loadScene(std::string(Drovane::sceneIds::Game));
    return std::nullopt;
}

std::optional<MatchProblem> OnlineSession::prepareTable() {
    if (auto applied = Drovane::applyOnlineSetup(store_, host_, guest_); !applied) {
        platform::log("online: " + applied.error());
        return MatchProblem{match_texts::SetupIncomplete, {}};
    }
    connection_ = std::make_unique<MatchConnection>(http_, id_, code_, side_);
    if (ownKept_ > 0 && !connection_->fetchOwn(ownKept_, kAnswerWait))
        return MatchProblem{match_texts::NoCatchingUp, ": " + connection_->failure().value_or("")};
    table_ = std::make_unique<Drovane::OnlineTable>(engine_, seed_, Drovane::formationsOpenToSides(host_, guest_));
    previousStarting_ = engine_.sceneStarting;
    startingTable_ = true;
    engine_.sceneStarting = [this](platform::Scene& scene) {
        const bool table = !tableStarted_ && scene.id() == Drovane::sceneIds::Game;
        if (table) table_->starting();
        if (previousStarting_) previousStarting_(scene);
        if (table) tableStarting();
    };
    return std::nullopt;
}

void OnlineSession::tableStarting() {
    tableStarted_ = true;
    tableLoad_ = engine_.scenesLoaded();
    platform::LockstepDriver::Hooks hooks;
    hooks.merge = [this](const std::array<platform::FrameInput, 2>& both) { return table_->merge(both); };
    hooks.hash = [this] { return table_->hash(); };
    hooks.changed = [this](LockstepState s) { changed(s); };
    hooks.ran = [this] { ran(); };
    hooks.screen = [this](platform::Vec2 size) {
        Drovane::AspectRatioCameraFitter::fitMainCamera(engine_.scene(), size);
    };
    driver_ = std::make_unique<platform::LockstepDriver>(engine_, side_, *connection_, hooks, wallSeconds, headless_);
    platform::log("online: playing match " + code_ + " as side " + std::to_string(side_ + 1));
}

void OnlineSession::stop() {
    if (over_) return;
    over_ = true;
    driver_->release();
    // what is still to go goes first: the other side may need it (a last hash, a leaving)
    connection_->finish();
}

void OnlineSession::ran() {
    if (over_) return;
    if (engine_.scenesLoaded() != tableLoad_ && !Drovane::matchState().gameIsFinished) {
        // the table was left through the pause page, on both devices at the same frame
        if (table_->pausedBy() == side_) {
            driver_->leave();
        } else {
            table_->show(LockstepState::OtherLeft, 0);
            stop();
        }
        return;
    }
    if (Drovane::matchState().gameIsFinished) {
        platform::log("online: the match is over");
        stop();
    }
}

void OnlineSession::changed(LockstepState s) {
    table_->show(s, driver_ ? driver_->mismatchFrame() : 0);
    if (!platform::isOver(s) || over_ || !driver_) return;
    if (s == LockstepState::Failed) platform::log("online: " + driver_->failure());
    // a table that stops stands where it is; the player leaves it through the pause page
    if (engine_.scenesLoaded() == tableLoad_) engine_.time().timeScale = 0;
    stop();
}

}  // namespace app
