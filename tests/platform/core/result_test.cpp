/*
 * Pins down how a result carries a value or an error, using small functions that fail on demand:
 * reading the side that is not there throws std::bad_variant_access.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>

#include "platform/core/result.h"

namespace {

using platform::Failure;
using platform::Result;

Result<int> half(int n) {
    if (n % 2 != 0) return Failure("odd: " + std::to_string(n));
    return n / 2;
}

// A text as the value and a text as the error must never be taken for each other.
Result<std::string> greeting(bool ok) {
    // Both sides are std::string here, so only the Failure wrapper marks this text as an error.
    if (!ok) return Failure("no greeting");
    return std::string("hello");
}

Result<void> check(bool ok) {
    if (!ok) return Failure("refused");
    // Empty braces make the success of a void result; there is no value to give.
    return {};
}

TEST(Result, HoldsTheValueOrTheErrorNeverBoth) {
    const Result<int> even = half(8);
    ASSERT_TRUE(even.has_value());
    EXPECT_EQ(*even, 4);
    EXPECT_EQ(even.value_or(-1), 4);
    EXPECT_THROW(static_cast<void>(even.error()), std::bad_variant_access);

    const Result<int> odd = half(7);
    ASSERT_FALSE(odd);
    EXPECT_EQ(odd.error(), "odd: 7");
    EXPECT_EQ(odd.value_or(-1), -1);
    EXPECT_THROW(static_cast<void>(odd.value()), std::bad_variant_access);

    EXPECT_EQ(greeting(true).value(), "hello");
    EXPECT_FALSE(greeting(false).has_value());
    EXPECT_EQ(greeting(false).error(), "no greeting");
}

TEST(Result, AVoidResultIsASuccessOrAnError) {
    EXPECT_TRUE(check(true));
    EXPECT_NO_THROW(check(true).value());
    const Result<void> refused = check(false);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), "refused");
    EXPECT_THROW(refused.value(), std::bad_variant_access);
}

TEST(Result, MovesAValueThatCannotBeCopied) {
    Result<std::unique_ptr<int>> made = std::make_unique<int>(3);
    // Moving the result lets value() give the pointer up; a unique_ptr has no copy to fall back
    // on.
    std::unique_ptr<int> taken = std::move(made).value();
    ASSERT_TRUE(taken);
    EXPECT_EQ(*taken, 3);

    struct Kind {
        int code;
        std::string text;
    };
    // The error type is the second template argument, and Failure carries whatever type it was
    // built from.
    const Result<int, Kind> failed = Failure(Kind{7, "busy"});
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error().code, 7);
    EXPECT_EQ(failed.error().text, "busy");
}

}  // namespace
