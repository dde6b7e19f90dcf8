// A flow machine file as a page's scene reads it, checked against a small page of the
// engine's own widgets: every name it uses is checked, and any input loads or is refused.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/builtin_components.h"
#include "platform/core/engine.h"
#include "platform/flow/flow_definition.h"
#include "platform/scene_files/scene_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static platform::Engine* engine = [] {
        auto* e = new platform::Engine(std::filesystem::path(TABLEFOOTBALL_SOURCE_DIR) / "scenes", 1);
        platform::registerBuiltinComponents(e->registry());
        return e;
    }();
    static auto page = platform::loadSceneText(*engine, "FuzzPage", R"({"objects": [
        {"name": "Machine"}, {"name": "Form", "components": [{"type": "AudioSource"}]}, {"name": "Panel"},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Name", "components": [{"type": "UITextField"}]},
            {"name": "Message", "components": [{"type": "UIText", "text": "-"}]},
            {"name": "Ok", "components": [{"type": "UIButton"}]}]}]})");
    if (!page) std::abort();
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto result = platform::loadFlowText(**page, "Fuzz.flow.json", text);
    if (!result && result.error().empty()) std::abort();
    return 0;
}
