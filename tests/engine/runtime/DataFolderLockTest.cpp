/*
 * Checks the lock that keeps two running games out of one data folder. Acquire always returns an
 * object, whose state says whether the lock is held here, held elsewhere or unavailable, with a
 * reason for the latter two. The lock lasts as long as the object or its process, so the tests let
 * go by destroying the object or by killing a child that holds it.
 */
#include "engine/runtime/DataFolderLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "support/TempDir.h"

namespace tessera {
namespace {

namespace fs = std::filesystem;
using State = DataFolderLock::State;

TEST(DataFolderLockTest, OneHolderAtATimeUntilItLetsGo) {
    testing::TempDir dir;
    const fs::path data = dir / "data";
    // Nothing here has made the folder yet. The optional lets the test drop the lock before the
    // end of the scope.
    std::optional<DataFolderLock> first = DataFolderLock::Acquire(data);
    EXPECT_EQ(first->GetState(), State::Held);
    EXPECT_EQ(first->Reason(), "");

    // Refused even within one process, since flock belongs to the opened file and not to the
    // process.
    const DataFolderLock second = DataFolderLock::Acquire(data);
    EXPECT_EQ(second.GetState(), State::HeldElsewhere);
    EXPECT_EQ(second.Reason(), "Tessera is already running with the data folder " + data.string());
    // This temporary lets go at the end of the statement.
    EXPECT_EQ(DataFolderLock::Acquire(dir / "other").GetState(), State::Held);

    first.reset();
    EXPECT_EQ(DataFolderLock::Acquire(data).GetState(), State::Held);
}

// A game that crashes or is killed never keeps the folder from the next start.
TEST(DataFolderLockTest, AKilledHolderLetsGo) {
    testing::TempDir dir;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        // Needs a name: a temporary would release the lock before the byte is sent and the child
        // pauses.
        const DataFolderLock lock = DataFolderLock::Acquire(dir.Path());
        const char held = lock.GetState() == State::Held ? 'y' : 'n';
        (void)!::write(ready[1], &held, 1);
        ::pause();
        ::_exit(0);
    }
    ASSERT_GT(holder, 0);
    char held = 0;
    // Waits for the child's byte, which is sent after its attempt to lock, so the parent cannot
    // get there first.
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    EXPECT_EQ(held, 'y');
    EXPECT_EQ(DataFolderLock::Acquire(dir.Path()).GetState(), State::HeldElsewhere);
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    // The child has been waited for by now, so the system has closed its files and dropped the
    // lock.
    EXPECT_EQ(DataFolderLock::Acquire(dir.Path()).GetState(), State::Held);
}

// flock needs no write access, so a folder that turned read-only after a run still guards.
TEST(DataFolderLockTest, ALockFileLeftInAReadOnlyFolderStillLocks) {
    // Permission bits do not hold root back, so the folder would not really be read-only.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root writes any file";
    }
    testing::TempDir dir;
    // Locks and lets go at once, leaving the lock file behind for the steps below.
    DataFolderLock::Acquire(dir.Path());
    fs::permissions(dir / DataFolderLock::FileName, fs::perms::owner_read);
    fs::permissions(dir.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    const DataFolderLock first = DataFolderLock::Acquire(dir.Path());
    // Keeps just the state, so that both attempts are over before the folder becomes writable
    // again.
    const State second = DataFolderLock::Acquire(dir.Path()).GetState();
    fs::permissions(dir.Path(), fs::perms::owner_all);
    EXPECT_EQ(first.GetState(), State::Held) << first.Reason();
    EXPECT_EQ(second, State::HeldElsewhere);
}

// Whatever stands in the lock file's place can neither hang the start nor have a file made
// elsewhere; the game then runs without the guard.
TEST(DataFolderLockTest, WhatIsNotALockFileIsLeftAloneWithoutBlocking) {
    testing::TempDir dir;
    const struct {
        const char* what;
        void (*make)(const fs::path& at, const fs::path& outside);
    } cases[] = {
        {"pipe", [](const fs::path& at, const fs::path&) { ::mkfifo(at.c_str(), 0600); }},
        {"link",
         [](const fs::path& at, const fs::path& outside) { fs::create_symlink(outside, at); }},
        {"folder", [](const fs::path& at, const fs::path&) { fs::create_directories(at); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path data = dir / c.what;
        fs::create_directories(data);
        // Nothing exists at the outside path, so opening the link in a way that creates files
        // would make one there.
        c.make(data / DataFolderLock::FileName, dir / "outside");
        const DataFolderLock lock = DataFolderLock::Acquire(data);
        EXPECT_EQ(lock.GetState(), State::Unavailable);
        // The end of the message is the system's own wording, so it is left out of the check.
        EXPECT_TRUE(lock.Reason().starts_with("Cannot lock " +
                                              (data / DataFolderLock::FileName).string() + ": "))
            << lock.Reason();
        EXPECT_FALSE(fs::exists(dir / "outside"));
    }
}

}  // namespace
}  // namespace tessera
