// Script commands that look at and move scene objects, and the mark that later checks
// of the log and of the sounds count from.
#include <algorithm>
#include <cmath>

#include "platform/audio/audio_recorder.h"
#include "platform/core/engine.h"
#include "platform/core/text_form.h"
#include "platform/headless/script.h"
#include "platform/physics/physics.h"
#include "platform/ui/render.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_button.h"

namespace platform::headless {

namespace {

// The difference allowed along an axis when a vector check gives no tolerance of its own.
constexpr double kDefaultTolerance = 1e-3;

// By name among the active objects first, else by path or name among all of them, so that
// hidden objects can be checked too.
GameObject& objectNamed(ScriptRunner& r, const std::string& name) {
    Scene* scene = r.engine().scene();
    if (!scene) throw ExpectationFailed("no scene is loaded");
    if (GameObject* o = scene->find(name)) return *o;
    if (GameObject* o = scene->findPath(name)) return *o;
    // Objects marked destroyed are passed over. When several hidden objects share the name, the
    // first in the scene's list is taken.
    for (auto& o : scene->objects())
        if (o->name == name && !o->destroyed()) return *o;
    throw ExpectationFailed("no object named \"" + name + "\"");
}

// Takes exactly these four spellings. Another word is a ScriptError, so a mistyped flag is told
// apart from a check that failed.
bool parseBool(const std::string& word) {
    if (word == "true" || word == "1") return true;
    if (word == "false" || word == "0") return false;
    throw ScriptError("'" + word + "' is not true or false");
}

void expectFlag(const std::string& what, bool found, const std::string& wanted) {
    // The wanted word is parsed whatever was found, so a misspelt one is reported even if the flag
    // would have been right.
    if (found != parseBool(wanted))
        throw ExpectationFailed(what + " is " + (found ? "true" : "false") + ", not " + wanted);
}

// The text an object shows: its UI text, 3D text or text field.
std::string shownText(GameObject& o) {
    // The first kind present decides: an object with both a UIText and a TextMesh answers with the
    // UIText. An empty text is still a text and is returned; it is the lack of all three
    // components that throws.
    if (auto* t = o.getComponent<UIText>()) return t->text;
    if (auto* t = o.getComponent<TextMesh>()) return t->text;
    if (auto* t = o.getComponent<UITextField>()) return t->text;
    throw ExpectationFailed(o.name + " has no text");
}

// Drawn: active in the scene, with something enabled that the renderers draw.
bool drawn(GameObject& o) {
    if (!o.activeInHierarchy()) return false;
    for (auto& c : o.components()) {
        auto t = c->type();
        // One enabled component of a listed type is enough. A new kind of drawn component has to
        // be added here, or objects that show nothing else will be reported as not drawn.
        bool visual = t == typeid(Renderer) || t == typeid(UIImage) || t == typeid(UIText) || t == typeid(TextMesh) ||
                      t == typeid(UITextField) || t == typeid(UIButton);
        if (visual && c->enabled()) return true;
    }
    return false;
}

std::string textureOf(GameObject& o) {
    // A renderer is preferred to an image. When its material has no main texture, the name of the
    // material's own reference is given instead.
    if (auto* r = o.getComponent<Renderer>())
        return r->material.mainTexture.empty() ? r->material.ref.name : r->material.mainTexture.name;
    if (auto* i = o.getComponent<UIImage>()) return i->texture.name;
    throw ExpectationFailed(o.name + " has neither a renderer nor an image");
}

// Reads the wanted vector from words 1 to 3, as word 0 is the object, and the tolerance from word
// 4 if there is one. The largest difference along one axis counts, not the distance: being off by
// 0.0008 in both x and y passes the default 0.001, though the distance is about 0.0011.
void expectVector(const std::string& what, Vec3 found, const ScriptArgs& a) {
    Vec3 wanted{static_cast<float>(a.number(1)), static_cast<float>(a.number(2)), static_cast<float>(a.number(3))};
    double tolerance = a.size() > 4 ? a.number(4) : kDefaultTolerance;
    double off = std::max({std::fabs(found.x - wanted.x), std::fabs(found.y - wanted.y), std::fabs(found.z - wanted.z)});
    if (off > tolerance) throw ExpectationFailed(what + " is " + textForm(found) + ", not " + textForm(wanted));
}

// Euler angles compared modulo whole turns.
Vec3 nearestTurn(Vec3 found, Vec3 wanted) {
    // Shifts f by the whole turns that bring it within half a turn of w. For found 359.5 and
    // wanted 0, -359.5 / 360 rounds to -1, which gives -0.5 and so a difference of half a degree
    // rather than 359.5. The axes are shifted one by one, so two different sets of angles for the
    // same rotation still count as different.
    auto near = [](float f, float w) { return f + 360.0f * std::round((w - f) / 360.0f); };
    return {near(found.x, wanted.x), near(found.y, wanted.y), near(found.z, wanted.z)};
}

// The recorder is a service that a run may lack. Asking what was heard is then a script error,
// while the mark command does without it.
AudioRecorder& recorder(ScriptRunner& r) {
    if (auto* rec = r.engine().services().find<AudioRecorder>()) return *rec;
    throw ScriptError("this run records no sound");
}

}  // namespace

void addObjectCommands(ScriptRunner& runner) {
    // Words are split at spaces, so OBJECTNAME has to be a single word here; the text after it may
    // contain spaces.
    runner.add({"expect-shown", "expect-shown OBJECTNAME TEXT", 2, ScriptCommand::kRestOfLine,
                [](ScriptRunner& r, const ScriptArgs& a) {
                    std::string found = shownText(objectNamed(r, a.word(0)));
                    if (found != a.word(1))
                        throw ExpectationFailed(a.word(0) + " shows \"" + found + "\", not \"" + a.word(1) + "\"");
                }});
    runner.add({"expect-interactable", "expect-interactable OBJECTNAME true|false", 2, 2,
                [](ScriptRunner& r, const ScriptArgs& a) {
                    GameObject& o = objectNamed(r, a.word(0));
                    auto* button = o.getComponent<UIButton>();
                    if (!button) throw ExpectationFailed(a.word(0) + " has no button");
                    // Compares the button's own flag. Whether the object is active or drawn plays
                    // no part and has its own commands.
                    expectFlag(a.word(0) + " interactable", button->interactable, a.word(1));
                }});
    runner.add({"expect-active", "expect-active OBJECTNAME true|false", 2, 2, [](ScriptRunner& r, const ScriptArgs& a) {
                    expectFlag(a.word(0) + " active", objectNamed(r, a.word(0)).activeInHierarchy(), a.word(1));
                }});
    runner.add({"expect-drawn", "expect-drawn OBJECTNAME true|false", 2, 2, [](ScriptRunner& r, const ScriptArgs& a) {
                    expectFlag(a.word(0) + " drawn", drawn(objectNamed(r, a.word(0))), a.word(1));
                }});
    runner.add({"expect-texture", "expect-texture OBJECTNAME TEXTURE", 2, 2, [](ScriptRunner& r, const ScriptArgs& a) {
                    std::string found = textureOf(objectNamed(r, a.word(0)));
                    if (found != a.word(1))
                        throw ExpectationFailed(a.word(0) + " shows texture \"" + found + "\", not \"" + a.word(1) + "\"");
                }});
    runner.add({"expect-scale", "expect-scale OBJECTNAME X Y Z [TOLERANCE]", 4, 5,
                [](ScriptRunner& r, const ScriptArgs& a) {
                    expectVector(a.word(0) + " scale", objectNamed(r, a.word(0)).transform().localScale(), a);
                }});
    runner.add({"expect-rotation", "expect-rotation OBJECTNAME X Y Z [TOLERANCE]", 4, 5,
                [](ScriptRunner& r, const ScriptArgs& a) {
                    // The wanted angles are read here just to choose the turns. expectVector reads
                    // them again from the same words for the comparison itself.
                    Vec3 wanted{static_cast<float>(a.number(1)), static_cast<float>(a.number(2)), static_cast<float>(a.number(3))};
                    Vec3 found = objectNamed(r, a.word(0)).transform().localRotation().eulerAngles();
                    expectVector(a.word(0) + " rotation", nearestTurn(found, wanted), a);
                }});
    runner.add({"place", "place OBJECTNAME X Y", 3, 3, [](ScriptRunner& r, const ScriptArgs& a) {
                    Transform& t = objectNamed(r, a.word(0)).transform();
                    // setPosition takes all three coordinates, so z is read first and written back
                    // unchanged.
                    Vec3 p = t.position();
                    t.setPosition({static_cast<float>(a.number(1)), static_cast<float>(a.number(2)), p.z});
                }});
    runner.add({"set-velocity", "set-velocity OBJECTNAME VX VY", 3, 3, [](ScriptRunner& r, const ScriptArgs& a) {
                    auto* body = objectNamed(r, a.word(0)).getComponent<RigidBody>();
                    if (!body) throw ExpectationFailed(a.word(0) + " has no body");
                    body->setVelocity({static_cast<float>(a.number(1)), static_cast<float>(a.number(2)), 0});
                }});

    // Notes the end of the log for expect-no-log and the number of sounds recorded so far for
    // expect-heard. Those checks leave the mark in place, so several can count from the same one.
    // The cursor of expect-log is separate and does not move here. Without a recorder the sound
    // count is 0 and the log half still works.
    runner.add({"mark", "mark", 0, 0, [](ScriptRunner& r, const ScriptArgs&) {
                    auto* rec = r.engine().services().find<AudioRecorder>();
                    r.mark() = {r.log().end(), rec ? rec->recorded() : 0};
                    // only what is played from now on can be asked for
                    if (rec) rec->forgetBefore(rec->recorded());
                }});
    runner.add({"expect-heard", "expect-heard CLIP [COUNT]", 1, 2, [](ScriptRunner& r, const ScriptArgs& a) {
                    const AudioRecorder& rec = recorder(r);
                    // If the first play kept is later than the mark, some plays since the mark are
                    // gone and a count would come out too low, so the check fails instead of
                    // giving a wrong number.
                    if (r.mark().plays < rec.firstKept())
                        throw ExpectationFailed("more sounds were played since the mark than are kept (" +
                                                std::to_string(AudioRecorder::kMostKept) +
                                                "); mark nearer to the check");
                    const auto& plays = rec.plays();
                    int count = 0;
                    // The mark counts plays from the start of the recording, while the list begins
                    // at firstKept(): with the mark at 120 and the first kept at 100, counting
                    // starts at index 20. The test above keeps the difference from falling below
                    // zero.
                    for (std::size_t i = r.mark().plays - rec.firstKept(); i < plays.size(); ++i)
                        count += plays[i].clip == a.word(0);
                    // With COUNT the number has to match exactly, so 0 checks that the clip was
                    // not played. Without it one play or more will do.
                    if (a.size() > 1 ? count != a.integer(1) : count == 0)
                        throw ExpectationFailed(a.word(0) + " played " + std::to_string(count) + " times since the mark" +
                                                (a.size() > 1 ? ", not " + a.word(1) : ""));
                }});
    runner.add({"expect-no-log", "expect-no-log TEXT", 1, ScriptCommand::kRestOfLine,
                [](ScriptRunner& r, const ScriptArgs& a) {
                    const RecentLog& lines = r.log();
                    // Starts at the mark, or at the first line still held if that is later, since
                    // at() cannot be asked for lines before begin().
                    for (std::size_t i = std::max(r.mark().logLines, lines.begin()); i < lines.end(); ++i)
                        if (lines.at(i).find(a.word(0)) != std::string::npos)
                            throw ExpectationFailed("the log line \"" + lines.at(i) + "\" was written since the mark");
                }});
}

}  // namespace platform::headless
