#pragma once

// Starts the built game as a separate process, as a person would from a shell.

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

// Starts STRIKELINE_GAME with `arguments`, its standard output into `stdoutFd` and its
// standard error into the file `stderrPath`; returns its process id, or -1.
inline pid_t SpawnGame(const std::vector<std::string>& arguments, int stdoutFd, const std::string& stderrPath) {
    std::vector<std::string> words = {STRIKELINE_GAME};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, stdoutFd, STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t game = -1;
    if (posix_spawn(&game, argv[0], &actions, nullptr, argv.data(), environ) != 0) game = -1;
    posix_spawn_file_actions_destroy(&actions);
    return game;
}
