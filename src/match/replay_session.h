#pragma once
// What a match replay keeps besides the frames, shared by the recorder and the player: the
// state a table starts from (the settings store, the language, the engine's clock, random
// source and screen) and what the session came to (score, class-wide match state, the
// store and the game's log lines), so that a replay can tell whether it played the same match.
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/core/result.h"

namespace platform {
class Engine;
}

namespace Drovane {

class SettingsStore;

// The tables whose sessions are recorded.
bool isMatchTable(std::string_view sceneId);

// Hashes the game's log lines while it lives; engine housekeeping ("store: …", "scene: …",
// "replay: …", an online match's "online: …", the window's "window: …" and "fonts: …" when a
// replay plays in one) differs between a session and its replay and is left out.
class LogDigest {
public:
    LogDigest();
    nlohmann::json value() const { return {{"lines", lines_}, {"hash", hash_}}; }

private:
    std::uint64_t hash_ = 1469598103934665603ull;
    std::uint64_t lines_ = 0;
    platform::LogSubscription sub_;
};

// The header of a recording made now, at the start of a table: everything but the outcome,
// the class-wide state included (every inspected field that can be written back).
nlohmann::json startState(platform::Engine& engine, const SettingsStore& store, const std::string& sceneId,
                          const std::string& version);

// Sets the store, the language and the screen a recording starts from (before the table loads).
void restoreBeforeLoad(platform::Engine& engine, SettingsStore& store, const nlohmann::json& header);
// Sets the class-wide state, the engine's clock and random source as they were when the
// table woke; fails with why not when a recorded class-wide value does not fit its field.
platform::Result<void> restoreOnWake(platform::Engine& engine, const nlohmann::json& header);

// What the session came to: score, a digest of the class-wide match state, the store, the log.
nlohmann::json outcome(platform::Engine& engine, const SettingsStore& store, const LogDigest& log);

// "2 - 1" from an outcome.
std::string scoreText(const nlohmann::json& outcome);

// Nothing when the header is one this game can play; else why it is not.
platform::Result<void> checkPlayable(const nlohmann::json& header, const std::string& version);

}  // namespace Drovane
