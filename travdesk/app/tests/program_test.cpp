// The console program on the offscreen platform: it starts, shows its main
// window and ends cleanly on a termination signal.
#include "settings/settings.h"
#include "testsupport/temp_home.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <sys/wait.h>
#include <thread>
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

// The program's exit status; a program still running after a generous bound
// is ended and counts as a failure.
bool WaitForEnd(pid_t pid, int& status) {
    for (int tick = 0; tick < 3000; ++tick) {
        if (waitpid(pid, &status, WNOHANG) == pid) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return false;
}

// Also when the signal comes while the start-up's logon waits in its file
// chooser, before the program's own loop runs: the chooser and the prompt
// after it are cancelled and the shut-down saves the window's placement.
TEST(ConsoleProgram, EndsCleanlyOnTerminationSignal) {
    for (const bool logonAtStart : {false, true}) {
        SCOPED_TRACE(logonAtStart ? "logon dialog at start" : "no logon at start");
        trv::test::temp_home home;
        if (logonAtStart) trv::settings::save_setting("Travanto", "prefs", "logoncount", "1");
        const pid_t pid = StartWithTerminationPending();
        ASSERT_GT(pid, 0);
        ASSERT_EQ(kill(pid, SIGTERM), 0);
        int status = 0;
        ASSERT_TRUE(WaitForEnd(pid, status)) << "still running";
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_NE(trv::settings::get_setting("Travanto", "winMain", "wi"), "") << "no placement saved";
    }
}

}  // namespace
