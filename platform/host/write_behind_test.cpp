// The writer thread: one piece of work at a time, and what it raised raised where its
// owner waits.
#include "platform/host/write_behind.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(WriteBehindTest, RaisesWhatTheWorkRaisedAtTheNextWait) {
  CWriteBehind writer;
  int done = 0;
  writer.Start([&] { ++done; });
  writer.Wait();
  writer.Start([] { throw std::runtime_error("no room"); });
  EXPECT_THROW(writer.Wait(), std::runtime_error);
  // Raised once: the thread goes on with the next work.
  writer.Start([&] { ++done; });
  EXPECT_NO_THROW(writer.Wait());
  EXPECT_EQ(done, 2);
  // A failure never waited for is dropped with the writer.
  writer.Start([] { throw std::runtime_error("dropped"); });
}

}  // namespace
