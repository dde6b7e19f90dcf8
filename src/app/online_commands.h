#pragma once
// The script commands of online matches, so that a test drives two game processes against
// one local service: online create, online join, online join-file, online start, online finish
// (docs/scripting.md).
namespace platform::headless {
class ScriptRunner;
}

namespace app {

class OnlineSession;

void addOnlineCommands(platform::headless::ScriptRunner& runner, OnlineSession& session);

}  // namespace app
