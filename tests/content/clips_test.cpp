/*
 * Measures each clip the shared library names: the level at both ends, the highest peak, and the
 * root mean square as the overall loudness.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "content/shared_library.h"

namespace {

TEST(ContentClips, StartAndEndSilentWithoutClippingAndAreAudible) {
    content::Library& lib = sharedLibrary();
    ASSERT_FALSE(lib.clipNames().empty());
    for (const std::string& name : lib.clipNames()) {
        SCOPED_TRACE(name);
        const content::Clip* clip = lib.clip(name);
        ASSERT_NE(clip, nullptr);
        const auto& s = clip->samples;
        // More than 64 samples keep the four read from either end in range and apart, and the
        // division by s.size() below away from zero.
        ASSERT_GT(s.size(), 64u);
        // Within the first and last few samples the level is under 1 % of full scale.
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_LE(std::abs(s[i]), 328) << "sample " << i;
            EXPECT_LE(std::abs(s[s.size() - 1 - i]), 328) << "sample " << s.size() - 1 - i;
        }
        double energy = 0;
        int peak = 0;
        for (std::int16_t v : s) {
            energy += double(v) * v;
            // As an int, a sample of -32768 has the magnitude 32768, which the full-scale check
            // also refuses.
            peak = std::max(peak, std::abs(int(v)));
        }
        EXPECT_LT(peak, 32767) << "reaches full scale";
        EXPECT_GT(peak, 8000) << "too quiet";
        EXPECT_GT(std::sqrt(energy / s.size()), 600.0) << "hardly any energy";
    }
}

}  // namespace
