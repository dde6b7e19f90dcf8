#pragma once
// Names of content a scene refers to. The content library makes every texture and clip
// by name at start-up ("flag/12", "sound/whistle-start"); scenes hold only the names.
#include <string>

namespace platform {

enum class AssetKind { Texture, Sound, Font, Material };

struct TextureRef {
    static constexpr AssetKind kind = AssetKind::Texture;
    std::string name;
    bool empty() const { return name.empty(); }
    friend bool operator==(const TextureRef&, const TextureRef&) = default;
};

struct SoundRef {
    static constexpr AssetKind kind = AssetKind::Sound;
    std::string name;
    bool empty() const { return name.empty(); }
    friend bool operator==(const SoundRef&, const SoundRef&) = default;
};

struct FontRef {
    static constexpr AssetKind kind = AssetKind::Font;
    std::string name;
    bool empty() const { return name.empty(); }
    friend bool operator==(const FontRef&, const FontRef&) = default;
};

struct MaterialRef {
    static constexpr AssetKind kind = AssetKind::Material;
    std::string name;
    bool empty() const { return name.empty(); }
    friend bool operator==(const MaterialRef&, const MaterialRef&) = default;
};

// Tells the scene loader which names exist. Without a catalogue every name is accepted.
class AssetCatalog {
public:
    virtual ~AssetCatalog() = default;
    virtual bool has(AssetKind kind, const std::string& name) const = 0;
};

}  // namespace platform
