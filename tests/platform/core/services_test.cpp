/*
 * Checks that a provision ties a service to its own lifetime, with the service looked up by type.
 * Comparing addresses shows that find returns the caller's object itself, not a copy.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/core/services.h"

using platform::Services;

namespace {

struct Clock {
    int id = 0;
};

TEST(Services, AProvisionWithdrawsItsServiceWhenItEndsAndOnlyItsOwn) {
    Services services;
    Clock first{1}, second{2};
    {
        const auto provided = services.provide(first);
        EXPECT_EQ(services.find<Clock>(), &first);
    }
    EXPECT_EQ(services.find<Clock>(), nullptr) << "withdrawn when the provision ended";

    std::optional<Services::Provision> older{services.provide(first)};
    const auto newer = services.provide(second);
    older.reset();
    EXPECT_EQ(services.find<Clock>(), &second) << "the older provision leaves its successor in place";

    Services::Provision moved = services.provide(first);
    Services::Provision kept = std::move(moved);
    moved.withdraw();
    EXPECT_EQ(services.find<Clock>(), &first) << "a moved-from provision withdraws nothing";
    // The provision of the second clock is still alive here, yet the lookup then gives null: a
    // service that was replaced does not come back.
    kept = Services::Provision();
    EXPECT_EQ(services.find<Clock>(), nullptr) << "replacing a provision withdraws what it held";
    EXPECT_THROW(services.get<Clock>(), std::logic_error);
}

}  // namespace
