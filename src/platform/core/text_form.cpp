/*
 * Prints numbers with snprintf and tidies the result: infinities and NaN get fixed words, extreme
 * magnitudes stay in exponent form, and the rest come out as plain decimals.
 */
#include "platform/core/text_form.h"

#include <cmath>
#include <cstdio>

namespace platform {

std::string textForm(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    double mag = std::fabs(value);
    if (mag != 0 && (mag >= 1e15 || mag < 1e-5)) {
        std::snprintf(buf, sizeof buf, "%.7G", value);  // extreme magnitudes only
    } else {
        std::snprintf(buf, sizeof buf, "%.7g", value);
        std::string s = buf;
        if (s.find('e') != std::string::npos) {
            // %g switched to exponent form for a large integer part: print it plainly
            int decimals = std::max(0, 6 - static_cast<int>(std::floor(std::log10(mag))));
            // Seven significant digits as a count of decimals: 0.00001234 has exponent -5, so 11
            // decimals give 0.00001234000, and the zeros are cut below; 12345678 gets none.
            std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
            s = buf;
            if (s.find('.') != std::string::npos) {
                while (s.back() == '0') s.pop_back();
                if (s.back() == '.') s.pop_back();
            }
        }
        // Negative zero prints as -0.
        if (s == "-0") s = "0";
        return s;
    }
    return buf;
}

std::string textForm(Vec3 v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.1f, %.1f, %.1f)", v.x, v.y, v.z);
    return buf;
}

}  // namespace platform
