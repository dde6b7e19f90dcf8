/*
 * Turns one side's lockstep message into JSON text and back. Encoding goes from message to frames
 * to events and leaves out what the other device has no use for. Decoding checks shape, type and
 * range of each value before converting it, and the first thing that does not fit refuses the
 * whole message with a reason, so a caller gets a complete message or none. The two directions
 * share the event tags and array layouts, so a change to one needs the same change in the other.
 */
#include "platform/lockstep_wire.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include <nlohmann/json.hpp>

namespace platform {

namespace {

using nlohmann::json;

// Largest magnitude in either direction, inclusive. These three limits are applied while decoding,
// so an event sent beyond them makes the receiver refuse the message that carries it.
constexpr double kLargestPosition = 1e6;
constexpr std::size_t kLongestKey = 16;
constexpr int kMostTouchId = 63;

// The first element is the tag by which decodeEvent picks the layout; the order and number of the
// others are part of the format.
json encodeEvent(const InputEvent& e) {
    switch (e.kind) {
        case InputEvent::Key: return json::array({"k", e.key, e.down});
        case InputEvent::Pointer: return json::array({"p", e.position.x, e.position.y, e.down});
        case InputEvent::Move: return json::array({"m", e.position.x, e.position.y});
        case InputEvent::TouchEvent:
            // The phase travels as its enum number, so reordering TouchPhase would change what the
            // text means.
            return json::array({"t", e.touchId, e.position.x, e.position.y, static_cast<int>(e.phase)});
        case InputEvent::Focus: break;
    }
    // Null marks an event that stays on its device; encodeLockstepMessage leaves it out.
    return nullptr;
}

bool isKeyName(const std::string& key) {
    if (key.empty() || key.size() > kLongestKey) return false;
    // Plain ASCII ranges make the answer the same on both devices, whatever their locale.
    for (char c : key)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

std::optional<float> position(const json& v) {
    if (!v.is_number()) return std::nullopt;
    // Checked as a double before narrowing, so the float is finite. A NaN is written as null by
    // the JSON library and already fails the number test.
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > kLargestPosition) return std::nullopt;
    return static_cast<float>(d);
}

std::optional<Vec2> point(const json& x, const json& y) {
    auto px = position(x), py = position(y);
    if (!px || !py) return std::nullopt;
    return Vec2{*px, *py};
}

std::optional<InputEvent> decodeEvent(const json& v) {
    if (!v.is_array() || v.empty() || !v[0].is_string()) return std::nullopt;
    const std::string kind = v[0].get<std::string>();
    InputEvent e;
    // The type tests come first because get<>() throws when the JSON value has another type. The
    // exact size also refuses arrays with extra elements.
    if (kind == "k" && v.size() == 3 && v[1].is_string() && v[2].is_boolean() && isKeyName(v[1].get<std::string>())) {
        e.kind = InputEvent::Key;
        e.key = v[1].get<std::string>();
        e.down = v[2].get<bool>();
        return e;
    }
    if (kind == "p" && v.size() == 4 && v[3].is_boolean()) {
        auto p = point(v[1], v[2]);
        if (!p) return std::nullopt;
        e.kind = InputEvent::Pointer;
        e.position = *p;
        e.down = v[3].get<bool>();
        return e;
    }
    if (kind == "m" && v.size() == 3) {
        auto p = point(v[1], v[2]);
        if (!p) return std::nullopt;
        e.kind = InputEvent::Move;
        e.position = *p;
        return e;
    }
    if (kind == "t" && v.size() == 5 && v[1].is_number_integer() && v[4].is_number_integer()) {
        auto p = point(v[2], v[3]);
        // Read as 64 bits so that the range test sees the whole number: 4294967297 cut to 32 bits
        // would pass as touch 1.
        const auto id = v[1].get<std::int64_t>(), phase = v[4].get<std::int64_t>();
        // Relies on Ended being the highest phase; one added after it would be refused here.
        if (!p || id < 0 || id > kMostTouchId || phase < 0 || phase > static_cast<int>(TouchPhase::Ended))
            return std::nullopt;
        e.kind = InputEvent::TouchEvent;
        e.touchId = static_cast<int>(id);
        e.position = *p;
        e.phase = static_cast<TouchPhase>(phase);
        return e;
    }
    return std::nullopt;
}

std::optional<std::uint64_t> hexHash(const json& v) {
    if (!v.is_string()) return std::nullopt;
    const std::string s = v.get<std::string>();
    // Checked before stoull, which would also take a sign, blanks or 0x and throws on text it
    // cannot read. Sixteen digits fill exactly 64 bits.
    if (s.size() != 16 || s.find_first_not_of("0123456789abcdef") != std::string::npos) return std::nullopt;
    return std::stoull(s, nullptr, 16);
}

Failure<std::string> refused(const std::string& why) { return Failure("lockstep: " + why); }

}  // namespace

std::string encodeLockstepMessage(const LockstepMessage& m) {
    json frames = json::array();
    for (const FrameInput& f : m.frames) {
        json events = json::array();
        for (const InputEvent& e : f)
            if (json v = encodeEvent(e); !v.is_null()) events.push_back(std::move(v));
        // A frame without events is still added, as [], because a frame's number is its index plus
        // `from`.
        frames.push_back(std::move(events));
    }
    json hashes = json::array();
    for (const auto& [frame, hash] : m.hashes) {
        // Sixteen digits and the terminating zero.
        char hex[17];
        std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
        hashes.push_back(json::array({frame, hex}));
    }
    return json{{"from", m.from}, {"frames", frames}, {"hashes", hashes}, {"left", m.left}}.dump();
}

Result<LockstepMessage> decodeLockstepMessage(std::string_view text) {
    // With exceptions off, bad text gives a discarded value instead of a throw.
    const json v = json::parse(text, nullptr, false);
    if (v.is_discarded() || !v.is_object()) return refused("the message is not a JSON object");
    if (!v.contains("from") || !v["from"].is_number_unsigned() || v["from"].get<std::uint64_t>() > UINT32_MAX)
        return refused("the message has no first frame");
    if (!v.contains("frames") || !v["frames"].is_array() || v["frames"].size() > kMostFramesPerMessage)
        return refused("the message's frames are missing or too many");
    if (!v.contains("hashes") || !v["hashes"].is_array() || v["hashes"].size() > kMostHashesPerMessage)
        return refused("the message's hashes are missing or too many");
    if (!v.contains("left") || !v["left"].is_boolean()) return refused("the message does not say whether its side left");
    LockstepMessage m;
    m.from = static_cast<std::uint32_t>(v["from"].get<std::uint64_t>());
    // Summed in 64 bits, where it cannot wrap: from 4294967295 with one frame gives 4294967296 and
    // is refused, with no frames it passes.
    if (std::uint64_t{m.from} + v["frames"].size() > UINT32_MAX) return refused("the message's frames run past the last frame");
    m.left = v["left"].get<bool>();
    for (const json& f : v["frames"]) {
        if (!f.is_array() || f.size() > kMostEventsPerFrame) return refused("a frame's events are malformed or too many");
        FrameInput events;
        for (const json& e : f) {
            auto event = decodeEvent(e);
            if (!event) return refused("an event is malformed");
            events.push_back(std::move(*event));
        }
        m.frames.push_back(std::move(events));
    }
    for (const json& h : v["hashes"]) {
        if (!h.is_array() || h.size() != 2 || !h[0].is_number_unsigned() || h[0].get<std::uint64_t>() > UINT32_MAX)
            return refused("a hash is malformed");
        auto hash = hexHash(h[1]);
        if (!hash) return refused("a hash is malformed");
        m.hashes.emplace_back(static_cast<std::uint32_t>(h[0].get<std::uint64_t>()), *hash);
    }
    return m;
}

}  // namespace platform
