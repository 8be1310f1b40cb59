/*
 * Tests UpdateLocked, which runs a body between a begin and an end call on an object. The helper
 * classes count their locks, so each test can check that begin and end stay paired, also when the
 * body or the end throws.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/Exception.h"
#include "platform/base/UpdateLock.h"

namespace {
// Counts its lock, collects changes while locked and reports them when the lock ends.
class TLockable {
public:
  std::vector<std::string> Log;
  int LockCount = 0;
  bool FailOnEnd = false;
  void BeginUpdate() { ++LockCount; }
  // Only the outermost end reports. The count and the pending changes are settled before the
  // throw, so a failing end still leaves the object unlocked.
  void EndUpdate() {
    if (--LockCount > 0) return;
    Log.push_back("report " + std::to_string(FPending));
    FPending = 0;
    if (FailOnEnd) throw Exception("end failed");
  }
  void Change() { ++FPending; }

private:
  int FPending = 0;
};

// Has no BeginUpdate or EndUpdate, so the member functions must be handed to UpdateLocked.
class TOtherNames {
public:
  int LockCount = 0, Ended = 0;
  void BeginUpdating() { ++LockCount; }
  void EndUpdating() { --LockCount, ++Ended; }
};
}  // namespace

TEST(UpdateLocked, NestedLocksReportOnceWhenTheOutermostEnds) {
  TLockable object;
  UpdateLocked(object, [&] {
    object.Change();
    // The inner end lowers the count from 2 to 1 and stays silent.
    UpdateLocked(object, [&] { object.Change(); });
    EXPECT_TRUE(object.Log.empty());
  });
  EXPECT_EQ(object.Log, std::vector<std::string>{"report 2"});
  EXPECT_EQ(object.LockCount, 0);
}

TEST(UpdateLocked, AFailureInsideStillEndsTheLockAndReportsWhatChanged) {
  TLockable object;
  EXPECT_THROW(UpdateLocked(object,
                            [&] {
                              object.Change();
                              throw Exception("body failed");
                            }),
               Exception);
  EXPECT_EQ(object.LockCount, 0);
  EXPECT_EQ(object.Log, std::vector<std::string>{"report 1"});
}

TEST(UpdateLocked, TheBodysFailureWinsOverAFailingEnd) {
  TLockable object;
  object.FailOnEnd = true;
  try {
    // Both the body and the end throw here; the caller must receive the first.
    UpdateLocked(object, [&] { throw Exception("body failed"); });
    FAIL() << "no exception";
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), "body failed");
  }
  EXPECT_EQ(object.LockCount, 0);
  // Without a failure in the body the end's own failure is reported.
  EXPECT_THROW(UpdateLocked(object, [] {}), Exception);
}

TEST(UpdateLocked, TakesLockOperationsOfOtherNames) {
  TOtherNames object;
  UpdateLocked(
      object, [&] { EXPECT_EQ(object.LockCount, 1); }, &TOtherNames::BeginUpdating, &TOtherNames::EndUpdating);
  EXPECT_EQ(object.LockCount, 0);
  EXPECT_EQ(object.Ended, 1);
}
