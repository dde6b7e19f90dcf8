/*
 * Takes one match from the first request to the service to the end of its table. create or join
 * sets the code, side and seed. start and startAtFrameEnd then ask for the guest and go through
 * prepareTable, which applies the set-ups, makes the connection and the table, and hooks the
 * engine's sceneStarting. That hook makes the lockstep driver when the Game scene starts, and from
 * then on the driver's calls to ran and changed decide when stop is reached. side_ below 0 means
 * there is no match, startingTable_ that the hook is in place, and over_ that the match has ended.
 */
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

platform::Failure<MatchProblem> refused(const Drovane::Bilingual& text, std::string detail = {}) {
    return platform::Failure(MatchProblem{text, std::move(detail)});
}

// A steady clock keeps the driver's time from jumping when the system's date is set. Its zero
// point is arbitrary, so only differences between two readings mean anything.
double wallSeconds() { return std::chrono::duration<double>(Clock::now().time_since_epoch()).count(); }

// The answer of one blocking request, or why not.
platform::Result<ServiceAnswer, MatchProblem> ask(platform::HttpClient& http, const MatchIdentity& id, const char* path,
                                                  const platform::FormFields& fields) {
    platform::HttpRequest r = postMatch(http, id, path, fields);
    // kLongestWait comes on top of the ten seconds, so that a request which asks the service to
    // wait, as status does, still has time for its answer.
    const auto until = Clock::now() + kAnswerWait + MatchConnection::kLongestWait;
    while (!r.done() && Clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!r.done()) return refused(match_texts::NoAnswer);
    platform::Result<ServiceAnswer> a = readAnswer(r.response());
    if (!a) return refused(match_texts::Unreachable, ": " + a.error());
    // An answer can arrive in time and be readable and still be a refusal: callers get a body only
    // with code 100.
    if (a->code != 100) return platform::Failure(matchRefusal(a->code));
    return std::move(a).value();
}

}  // namespace

OnlineSession::OnlineSession(platform::Engine& engine, Drovane::SettingsStore& store, platform::HttpClient& http,
                             bool headless)
    : engine_(engine), store_(store), http_(http), headless_(headless) {}

// The hook captures this, so it must not outlive the session. release may come a second time here,
// because stop keeps the driver.
OnlineSession::~OnlineSession() {
    if (driver_) driver_->release();
    if (startingTable_) engine_.sceneStarting = previousStarting_;
}

// Refuses only between prepareTable and the end of the match. create and join call it before they
// ask the service, so a request that fails afterwards leaves no match at all, with side_ at -1.
bool OnlineSession::free() {
    if (startingTable_ && !over_) return false;
    // a match that ended, or one made or joined whose table never started, is let go of
    driver_.reset();
    // The driver was built on this connection and its hooks use table_, so it has to be gone
    // before either of them.
    connection_.reset();
    table_.reset();
    // Only prepareTable sets previousStarting_, together with startingTable_. Without that test an
    // empty function would replace a hook that was never taken over, and the test has to come
    // before the flag is cleared below.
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

OnlineSession::Step<std::string> OnlineSession::create() {
    if (!free()) return refused(match_texts::InAMatch);
    id_ = matchIdentity(engine_);
    if (id_.token.empty()) return refused(match_texts::SignInFirst);
    auto a = ask(http_, id_, "create", {{"setup", Drovane::hostSetup(store_).dump()}});
    if (!a) return platform::Failure(std::move(a).error());
    code_ = memberText(a->body, "match");
    side_ = 0;
    seed_ = a->body.value("seed", 0u);
    // prepareTable needs both set-ups, so the host keeps its own here. guest_ stays null until
    // askStatus brings it.
    host_ = Drovane::hostSetup(store_);
    platform::log("online: match " + code_ + " made; waiting for the other player");
    return code_;
}

OnlineSession::Step<void> OnlineSession::join(const std::string& typed) {
    if (!free()) return refused(match_texts::InAMatch);
    id_ = matchIdentity(engine_);
    if (id_.token.empty()) return refused(match_texts::SignInFirst);
    auto a = ask(http_, id_, "join", {{"match", typed}, {"setup", Drovane::guestSetup(store_).dump()}});
    if (!a) return platform::Failure(std::move(a).error());
    const nlohmann::json& b = a->body;
    // The side picks an entry of known, so both are checked before anything is stored, and a
    // refusal here leaves side_ at -1.
    if (!b.contains("side") || !b["side"].is_number_integer() || !b.contains("known") || !b["known"].is_array() ||
        b["known"].size() != 2)
        return refused(match_texts::AnswerIncomplete);
    code_ = memberText(b, "match");
    // Everything but 0 becomes 1, which keeps side_ a valid index into the two entries of known.
    side_ = b["side"].get<int>() == 0 ? 0 : 1;
    seed_ = b.value("seed", 0u);
    host_ = b.value("host", nlohmann::json::object());
    guest_ = b.value("guest", nlohmann::json::object());
    // With side 1 and known [40, 37], ownKept_ is 37: this device has been in the match before,
    // and prepareTable fetches that much of its own before the table starts. An entry that is not
    // an unsigned number counts as 0, a first visit.
    ownKept_ = b["known"][side_].is_number_unsigned() ? b["known"][side_].get<std::uint32_t>() : 0;
    platform::log("online: joined match " + code_ + (ownKept_ > 0 ? " again" : ""));
    return {};
}

OnlineSession::Step<bool> OnlineSession::askStatus(int waitMs) {
    // A guest's set-up already held, from join or an earlier status, answers without a request.
    // Null and an empty object both mean that nobody has joined yet.
    if (guest_.is_object() && !guest_.empty()) return true;
    auto a = ask(http_, id_, "status", {{"match", code_}, {"wait", std::to_string(waitMs)}});
    if (!a) return platform::Failure(std::move(a).error());
    // The service can report an expired match inside a successful answer; it is turned into the
    // same refusal as code 442.
    if (a->body.value("expired", false)) return platform::Failure(matchRefusal(442));
    const bool joined = a->body.value("joined", false);
    if (joined) guest_ = a->body.value("guest", nlohmann::json::object());
    return joined;
}

OnlineSession::Step<bool> OnlineSession::guestJoined() {
    if (side_ < 0) return refused(match_texts::NothingToWaitFor);
    // A wait of 0 asks the service to answer at once, but the call still blocks until that answer
    // is here.
    return askStatus(0);
}

OnlineSession::Step<void> OnlineSession::start(double mostSeconds) {
    if (side_ < 0) return refused(match_texts::NothingToStart);
    if (startingTable_) return refused(match_texts::Started);
    // The deadline is looked at only after an answer, so start(0) still asks once, and a longer
    // wait can overrun by one round. Each round asks the service to wait up to 1000 ms, which is
    // why the loop has no sleep of its own.
    const auto until = Clock::now() + std::chrono::duration<double>(std::max(0.0, mostSeconds));
    for (bool joined = false; !joined;) {
        auto status = askStatus(1000);
        if (!status) return platform::Failure(std::move(status).error());
        joined = *status;
        if (!joined && Clock::now() >= until) return refused(match_texts::NeverJoined);
    }
    // This must come before the load, because the hook it sets has to be there when the Game scene
    // starts.
    if (auto prepared = prepareTable(); !prepared) return prepared;
    if (auto loaded = engine_.loadSceneNow(std::string(Drovane::sceneIds::Game)); !loaded)
        return refused(match_texts::NoTable, ": " + loaded.error());
    return {};
}

OnlineSession::Step<void> OnlineSession::startAtFrameEnd() {
    if (side_ < 0) return refused(match_texts::NothingToStart);
    if (startingTable_) return refused(match_texts::Started);
    auto status = askStatus(0);
    if (!status) return platform::Failure(std::move(status).error());
    if (!*status) return refused(match_texts::NotJoinedYet);
    if (auto prepared = prepareTable(); !prepared) return prepared;
    engine_.loadScene(std::string(Drovane::sceneIds::Game));
    return {};
}

OnlineSession::Step<void> OnlineSession::prepareTable() {
    // A failure here or in fetchOwn returns before startingTable_ is set, so the start can be
    // tried again.
    if (auto applied = Drovane::applyOnlineSetup(store_, host_, guest_); !applied) {
        platform::log("online: " + applied.error());
        return refused(match_texts::SetupIncomplete);
    }
    connection_ = std::make_unique<MatchConnection>(http_, id_, code_, side_);
    if (ownKept_ > 0 && !connection_->fetchOwn(ownKept_, kAnswerWait))
        return refused(match_texts::NoCatchingUp, ": " + connection_->failure().value_or(""));
    table_ = std::make_unique<Drovane::OnlineTable>(engine_, seed_, Drovane::formationsOpenToSides(host_, guest_));
    previousStarting_ = engine_.sceneStarting;
    startingTable_ = true;
    engine_.sceneStarting = [this](platform::Scene& scene) {
        // Only the first Game scene is the match's table; later ones go to the earlier hook alone.
        // The result is kept in a variable because tableStarting changes tableStarted_. The table
        // is readied before the earlier hook runs, and the driver is made after it.
        const bool table = !tableStarted_ && scene.id() == Drovane::sceneIds::Game;
        if (table) {
            table_->starting();
            Drovane::matchState().nextTableOnline = true;
        }
        if (previousStarting_) previousStarting_(scene);
        if (table) tableStarting();
    };
    return {};
}

void OnlineSession::tableStarting() {
    tableStarted_ = true;
    // ran and changed compare this count with the engine's to tell whether the table's scene is
    // still the one loaded.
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

// over_ is set first, so a callback during release or finish cannot stop the match twice. The
// driver is not destroyed here because stop runs inside ran and changed, which the driver itself
// calls; free or the destructor does that later.
void OnlineSession::stop() {
    if (over_) return;
    over_ = true;
    driver_->release();
    // what is still to go goes first: the other side may need it (a last hash, a leaving)
    connection_->finish();
}

void OnlineSession::ran() {
    if (over_) return;
    // If the table was load 5 and the engine now counts 6 with no result, the table was left
    // early. With a result, the match ends below, whichever scene is loaded.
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
    // driver_ is still empty while the driver is being constructed, so a change reported that
    // early is only shown, with frame 0.
    table_->show(s, driver_ ? driver_->mismatchFrame() : 0);
    if (!platform::isOver(s) || over_ || !driver_) return;
    if (s == LockstepState::Failed) platform::log("online: " + driver_->failure());
    // a table that stops stands where it is; the player leaves it through the pause page
    if (engine_.scenesLoaded() == tableLoad_) engine_.time().timeScale = 0;
    stop();
}

}  // namespace app
