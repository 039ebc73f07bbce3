/*
 * Starts a program from an argument list whose first element is its name, with empty input and
 * both output streams in one sink, then blocks until it ends.
 */
#include "tools/assetgen/src/process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tb::assetgen {

int runProcess(const std::vector<std::string>& argv, const std::string& logPath) {
    std::vector<char*> args;
    // The pointers borrow the strings of argv, which outlives the call.
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const char* sink = logPath.empty() ? "/dev/null" : logPath.c_str();
    posix_spawn_file_actions_addopen(&actions, 1, sink, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Must follow the opening of descriptor 1, or errors would go to the caller's output.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return 127;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {}
    // A program ended by a signal gives 128, whichever signal it was.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

} // namespace tb::assetgen
