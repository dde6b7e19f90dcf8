/*
 * Picks the regular and bold font files by asking fontconfig and checking each answer, because its
 * best match can be a font nobody asked for. findFonts runs the same search once per weight, and
 * find falls back from the wanted family to the wanted language to plain Latin. Strings read from
 * a pattern belong to that pattern, so faceOf copies them into a FontFace before the pattern is
 * destroyed.
 */
#include "platform/draw/fonts.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace platform::draw {

namespace {

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

const FcChar8* text(const std::string& s) { return reinterpret_cast<const FcChar8*>(s.c_str()); }

// A font may carry several family names, often one per language, so each index is tried until
// fontconfig has no more. The comparison is exact, including case.
bool hasFamily(FcPattern* font, const std::string& family) {
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        if (family == reinterpret_cast<const char*>(name)) return true;
    return false;
}

bool coversLanguage(FcPattern* font, const std::string& language) {
    FcLangSet* langs = nullptr;
    if (FcPatternGetLangSet(font, FC_LANG, 0, &langs) != FcResultMatch) return false;
    // Only an exact match counts: a font that lists the same language for another territory, say
    // zh-cn when zh-tw is wanted, is refused.
    return FcLangSetHasLang(langs, text(language)) == FcLangEqual;
}

std::optional<FontFace> faceOf(FcPattern* font) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
    FontFace face;
    face.file = reinterpret_cast<const char*>(file);
    // The index keeps its default of 0 when the pattern has none.
    FcPatternGetInteger(font, FC_INDEX, 0, &face.index);
    FcChar8* family = nullptr;
    if (FcPatternGetString(font, FC_FAMILY, 0, &family) == FcResultMatch) face.family = reinterpret_cast<const char*>(family);
    return face;
}

// The best installed font for a request; fontconfig always answers with something, so
// the caller checks the answer.
Pattern bestMatch(const std::string& family, const std::string& language, int weight) {
    Pattern request(FcPatternCreate());
    if (!family.empty()) FcPatternAddString(request.get(), FC_FAMILY, text(family));
    if (!language.empty()) {
        FcLangSet* langs = FcLangSetCreate();
        FcLangSetAdd(langs, text(language));
        FcPatternAddLangSet(request.get(), FC_LANG, langs);
        // The pattern holds its own copy of the set, so this one must be freed here.
        FcLangSetDestroy(langs);
    }
    FcPatternAddInteger(request.get(), FC_WEIGHT, weight);
    // FcFontMatch expects both substitutions to have run: first the configuration's rules, then
    // defaults for whatever is still unset.
    FcConfigSubstitute(nullptr, request.get(), FcMatchPattern);
    FcDefaultSubstitute(request.get());
    FcResult result;
    return Pattern(FcFontMatch(nullptr, request.get(), &result));
}

std::optional<FontFace> find(const FontWanted& wanted, int weight, bool& covers) {
    if (Pattern m = bestMatch(wanted.family, "", weight); m && hasFamily(m.get(), wanted.family)) {
        covers = true;
        return faceOf(m.get());
    }
    if (Pattern m = bestMatch("sans-serif", wanted.language, weight); m && coversLanguage(m.get(), wanted.language)) {
        covers = true;
        return faceOf(m.get());
    }
    // Last resort: any font for English, taken unchecked, with covers false so that findFonts can
    // report it.
    covers = false;
    if (Pattern m = bestMatch("sans-serif", "en", weight)) return faceOf(m.get());
    return std::nullopt;
}

}  // namespace

FontChoice findFonts(const FontWanted& wanted) {
    FontChoice choice;
    if (!FcInit()) {
        choice.problem = "fontconfig could not start; texts will not show";
        return choice;
    }
    bool boldCovers = false;
    choice.regular = find(wanted, FC_WEIGHT_REGULAR, choice.coversLanguage);
    choice.bold = find(wanted, FC_WEIGHT_BOLD, boldCovers);
    // Nothing asks fontconfig anything once the files are known: its configuration and font
    // lists (most of a megabyte) go.
    FcFini();
    // A bold face without the language would lose texts the regular one can show, so regular
    // stands in for it.
    if (choice.coversLanguage && !boldCovers) choice.bold = choice.regular;
    // Tested first because the message in the next branch reads choice.regular.
    if (!choice.regular) {
        choice.problem = "no font found at all; texts will not show (install fonts-noto-cjk)";
    } else if (!choice.coversLanguage) {
        choice.problem = "no font covering " + wanted.language + " found (looked for \"" + wanted.family +
                         "\" first); Chinese texts will not show, English texts use " + choice.regular->family +
                         " (install fonts-noto-cjk)";
    }
    return choice;
}

}  // namespace platform::draw
