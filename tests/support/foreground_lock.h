// Windows' foreground lock, made to happen under Wine, which grants every SetForegroundWindow: while a
// ForegroundLock lives, this program's calls of SetForegroundWindow (counted on their way through its import
// table) are refused as Windows refuses them to a process that did not receive the last input event: FALSE,
// and the foreground stays where it was.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

class ForegroundLock {
  public:
    enum class Grants {
        // A call is granted only when this program has given itself input (SendInput, also watched at its
        // import table) since its previous call: stricter than Windows, which keeps granting until someone
        // else receives input, so whatever passes here passes there.
        AfterOwnInput,
        // Every call is refused: someone else keeps receiving input.
        Never,
    };
    explicit ForegroundLock(Grants grants);
    ForegroundLock(const ForegroundLock&) = delete;
    ForegroundLock& operator=(const ForegroundLock&) = delete;
    ~ForegroundLock();
    // False when the program does not import SetForegroundWindow and SendInput.
    bool active() const;
    int granted() const;
    int refused() const;
};

// The lock over a whole test program, granting after the program's own input as Windows does:
// ::testing::AddGlobalTestEnvironment(new LockedForeground). What passes under it passes on a desktop where
// nobody types.
class LockedForeground : public ::testing::Environment {
  public:
    void SetUp() override {
        lock_ = std::make_unique<ForegroundLock>(ForegroundLock::Grants::AfterOwnInput);
        ASSERT_TRUE(lock_->active()) << "the program does not import SetForegroundWindow and SendInput";
    }
    void TearDown() override { lock_.reset(); }

  private:
    std::unique_ptr<ForegroundLock> lock_;
};
