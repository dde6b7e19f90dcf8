/*
 * Pins the printed form of numbers and vectors: fractions are rounded to seven significant digits,
 * while the whole number 123456789 keeps all nine.
 */
#include <gtest/gtest.h>

#include "platform/core/text_form.h"

TEST(TextForm, NumbersPrintInTheDefaultTextForm) {
    const std::pair<double, const char*> cases[] = {
        {20, "20"},          {10.285714, "10.28571"}, {0.5, "0.5"},       {-3.25, "-3.25"}, {0, "0"},
        {-0.0, "0"},         {1234567.8, "1234568"},  {123456789, "123456789"}, {0.0001234, "0.0001234"},
        {46.0f, "46"},       {23, "23"},              {1.0 / 3.0, "0.3333333"},
    };
    for (auto [value, text] : cases) EXPECT_EQ(platform::textForm(value), text) << value;
}

TEST(TextForm, VectorsPrintOneDecimalPerComponent) {
    EXPECT_EQ(platform::textForm(platform::Vec3{13, -1, -0.5f}), "(13.0, -1.0, -0.5)");
    // 2.04 rounds down to 2.0, and a zero still shows its decimal.
    EXPECT_EQ(platform::textForm(platform::Vec3{0.26f, 2.04f, 0}), "(0.3, 2.0, 0.0)");
}
