// The console program on the offscreen platform: it starts, shows its main
// window and ends cleanly on a termination signal.
#include "testsupport/temp_home.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Starts the program with SIGTERM blocked, so the signal sent at once stays
// pending until the program is ready to handle it.
pid_t StartWithTerminationPending() {
    sigset_t term, old;
    sigemptyset(&term);
    sigaddset(&term, SIGTERM);
    sigprocmask(SIG_BLOCK, &term, &old);
    const pid_t pid = fork();
    if (pid == 0) {
        execl(TRAVDESK_PROGRAM, TRAVDESK_PROGRAM, static_cast<char*>(nullptr));
        _exit(127);
    }
    sigprocmask(SIG_SETMASK, &old, nullptr);
    return pid;
}

TEST(ConsoleProgram, EndsCleanlyOnTerminationSignal) {
    trv::test::temp_home home;
    const pid_t pid = StartWithTerminationPending();
    ASSERT_GT(pid, 0);
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
