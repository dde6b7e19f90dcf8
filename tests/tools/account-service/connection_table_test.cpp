// The bound on open connections, without a socket: the one idle the longest makes room, busy
// ones never do, and a connection closed to make room stays out of the count whatever it does
// before it is gone.
#include "connection_table.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using accountservice::ConnectionTable;

TEST(ConnectionTable, TheLongestIdleMakesRoomBusyOnesNeverAndAClosedOneStaysOut) {
    ConnectionTable table(3);
    std::vector<int> closed;
    auto admit = [&](int id) { return table.admit(static_cast<ConnectionTable::Id>(id), [&closed, id] { closed.push_back(id); }); };
    auto a = admit(1), b = admit(2), c = admit(3);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(table.idleCount(), 3u);

    // a answers a request after b and c went idle: b is now idle the longest.
    a->busy();
    c->idle();
    a->idle();
    auto d = admit(4);
    ASSERT_TRUE(d);
    EXPECT_EQ(closed, std::vector<int>{2});
    EXPECT_EQ(table.size(), 3u);

    // The closed one's last turns and its removal change nothing.
    b->busy();
    b->idle();
    table.remove(2);
    EXPECT_EQ(table.size(), 3u);
    EXPECT_EQ(table.idleCount(), 3u);

    // Busy ones are passed over: c is the only idle one, then none is.
    a->busy();
    d->busy();
    ASSERT_TRUE(admit(5));
    EXPECT_EQ(closed, (std::vector<int>{2, 3}));
    EXPECT_EQ(table.idleCount(), 1u);  // the new one
    table.remove(5);
    ASSERT_TRUE(admit(6));  // room without closing anyone
    EXPECT_EQ(closed, (std::vector<int>{2, 3}));
}

TEST(ConnectionTable, WhenEveryOpenConnectionIsBusyANewOneIsTurnedAway) {
    ConnectionTable table(2);
    int closes = 0;
    auto a = table.admit(1, [&] { ++closes; });
    auto b = table.admit(2, [&] { ++closes; });
    a->busy();
    b->busy();
    EXPECT_EQ(table.admit(3, [&] { ++closes; }), nullptr);
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(table.size(), 2u);
    b->idle();
    EXPECT_NE(table.admit(3, [&] { ++closes; }), nullptr);
    EXPECT_EQ(closes, 1);
}

}  // namespace
