/*
 * Gives scripts their basic hold on the engine: loading scenes, letting frames pass, queuing keys
 * and focus changes, tapping objects, and checking the log and inspected values. Key down, key up
 * and the focus commands only queue input, so a script follows them with frames or wait to let the
 * engine take it. The log checks share the runner's log cursor, so they have to come in the order
 * in which the lines were written.
 */
#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/hook_dispatch.h"
#include "platform/headless/script.h"
#include "platform/ui/ui_button.h"

namespace platform::headless {

namespace {

// Searches forward from the cursor and, on a hit, moves the cursor just past the line found, so
// that the same line does not satisfy the next check too. A failed search leaves the cursor where
// it was. The search starts no earlier than lines.begin(), the first position that at() is asked
// for.
void expectLog(ScriptRunner& r, const std::string& text, bool whole) {
    const RecentLog& lines = r.log();
    std::size_t& cursor = r.logCursor();
    for (std::size_t i = std::max(cursor, lines.begin()); i < lines.end(); ++i) {
        bool hit = whole ? lines.at(i) == text : lines.at(i).find(text) != std::string::npos;
        if (hit) {
            cursor = i + 1;
            return;
        }
    }
    std::string recent;
    // Shows at most the last five lines, and none from before the cursor. Testing against 5 first
    // keeps the unsigned subtraction from wrapping: an end of 3 gives 0, an end of 12 gives 7.
    std::size_t from = std::max({lines.end() > 5 ? lines.end() - 5 : 0, cursor, lines.begin()});
    for (std::size_t i = from; i < lines.end(); ++i) recent += "\n    " + lines.at(i);
    throw ExpectationFailed("no log line " + std::string(whole ? "equal to" : "containing") + " \"" + text +
                            "\" since the last match" + (recent.empty() ? "; nothing was logged" : "; last lines:" + recent));
}

}  // namespace

void addEngineCommands(ScriptRunner& runner) {
    Engine& engine = runner.engine();
    engine.inspector().add("Time.timeScale", &engine.time().timeScale);
    engine.inspector().add("Time.fixedDeltaTime", &engine.time().fixedDeltaTime);
    engine.inspector().add("Time.targetFrameRate", &engine.time().targetFrameRate);
    engine.inspector().add("Time.timeSinceLevelLoad", &engine.time().timeSinceLevelLoad);
    // The scene is looked up at each read, and an empty text is reported while there is none.
    engine.inspector().add("Scene.id", [&engine] {
        return InspectValue{engine.scene() ? engine.scene()->id() : std::string()};
    });

    runner.add({"scene", "scene ID", 1, 1, [](ScriptRunner& r, const ScriptArgs& a) {
                    // A failed load counts as a failed expectation, so runText returns 1 for it
                    // rather than the 2 of a script error.
                    if (auto loaded = r.engine().loadSceneNow(a.word(0)); !loaded) throw ExpectationFailed(loaded.error());
                }});
    runner.add({"wait", "wait SECONDS", 1, 1, [](ScriptRunner& r, const ScriptArgs& a) {
                    r.seconds(a.number(0));
                }});
    runner.add({"frames", "frames N", 1, 1, [](ScriptRunner& r, const ScriptArgs& a) {
                    const int n = a.integer(0);
                    // Zero passes and runs nothing. The upper bound is the longest wait divided by
                    // the frame length, so frames and wait allow the same span.
                    if (n < 0 || n > ScriptRunner::kLongestWaitSeconds / ScriptRunner::kFrameSeconds)
                        throw ScriptError("a frame count is from 0 to 5184000 (a day)");
                    r.frames(n);
                }});
    runner.add({"key down", "key down NAME", 1, 1,
                [](ScriptRunner& r, const ScriptArgs& a) { r.engine().input().queueKey(a.word(0), true); }});
    runner.add({"key up", "key up NAME", 1, 1,
                [](ScriptRunner& r, const ScriptArgs& a) { r.engine().input().queueKey(a.word(0), false); }});
    // The window going to the background and coming back, as the desktop backend reports it.
    runner.add({"focus lost", "focus lost", 0, 0,
                [](ScriptRunner& r, const ScriptArgs&) { r.engine().input().queueFocus(false); }});
    runner.add({"focus gained", "focus gained", 0, 0,
                [](ScriptRunner& r, const ScriptArgs&) { r.engine().input().queueFocus(true); }});
    runner.add({"minimise", "minimise", 0, 0, [](ScriptRunner& r, const ScriptArgs&) { r.engine().setInBackground(true); }});
    runner.add({"restore", "restore", 0, 0, [](ScriptRunner& r, const ScriptArgs&) { r.engine().setInBackground(false); }});
    runner.add({"key tap", "key tap NAME", 1, 1, [](ScriptRunner& r, const ScriptArgs& a) {
                    r.engine().input().queueKey(a.word(0), true);
                    // This frame keeps press and release apart; without it both would be queued
                    // for the same one. The release itself stays queued until a later command runs
                    // a frame.
                    r.frames(1);
                    r.engine().input().queueKey(a.word(0), false);
                }});
    runner.add({"tap", "tap OBJECTNAME", 1, ScriptCommand::kRestOfLine, [](ScriptRunner& r, const ScriptArgs& a) {
                    GameObject& o = activeObjectNamed(r, a.word(0));
                    // A button takes the tap through click() alone, without the mouse hooks.
                    // Another object gets down and then up at once, with no frame between them.
                    if (auto* button = o.getComponent<UIButton>()) {
                        button->click();
                        return;
                    }
                    callHook(o, "onMouseDown", &Component::onMouseDown);
                    callHook(o, "onMouseUp", &Component::onMouseUp);
                }});
    // With one required argument and kRestOfLine, parse() joins everything after the command into
    // word 0, so the text may contain spaces.
    runner.add({"expect-log", "expect-log TEXT", 1, ScriptCommand::kRestOfLine,
                [](ScriptRunner& r, const ScriptArgs& a) { expectLog(r, a.word(0), true); }});
    runner.add({"expect-log-contains", "expect-log-contains TEXT", 1, ScriptCommand::kRestOfLine,
                [](ScriptRunner& r, const ScriptArgs& a) { expectLog(r, a.word(0), false); }});
    runner.add({"expect", "expect NAME OP VALUE", 3, ScriptCommand::kRestOfLine, [](ScriptRunner& r, const ScriptArgs& a) {
                    auto v = r.engine().inspector().read(a.word(0));
                    if (!v) throw ScriptError("no inspected field named " + a.word(0));
                    expectValue(a.word(0), *v, a.word(1), a.word(2));
                }});
}

}  // namespace platform::headless
