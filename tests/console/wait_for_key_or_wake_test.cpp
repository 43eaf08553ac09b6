// The wait that another thread can end: how the screen learns at once that the
// strategy table is done.

#include <gtest/gtest.h>

#include "console/console.hpp"
#include "console/headless_backend.hpp"

namespace quintok {
namespace {

TEST(WaitForKeyOrWakeTest, AWakeEndsTheWaitWithoutAKeyAndAKeyStaysUnread) {
    HeadlessBackend backend;
    Console con(backend);
    backend.PushKey("x", 5.0);
    backend.WakeAt(2.0);
    EXPECT_FALSE(con.WaitForKeyOrWake());
    EXPECT_EQ(con.Now(), 2.0);  // woken then, not at the key
    backend.Wake();             // as the table's thread does
    EXPECT_FALSE(con.WaitForKeyOrWake());
    EXPECT_EQ(con.Now(), 2.0);
    EXPECT_TRUE(con.WaitForKeyOrWake());
    EXPECT_EQ(con.Now(), 5.0);
    EXPECT_TRUE(con.WaitForKeyOrWake());  // the key is still waiting
    EXPECT_EQ(con.ReadKey(), "x");
}

TEST(WaitForKeyOrWakeTest, OtherWaitsSleepOnThroughAWake) {
    HeadlessBackend backend;
    Console con(backend);
    backend.PushKey("x", 5.0);
    backend.WakeAt(2.0);
    EXPECT_EQ(con.WaitForKey(), "x");
    EXPECT_EQ(con.Now(), 5.0);
    backend.WakeAt(6.0);
    con.Pause(3.0);
    EXPECT_EQ(con.Now(), 8.0);
}

}  // namespace
}  // namespace quintok
