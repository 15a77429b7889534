/*
 * Runs a program as a child process, collects what it writes and reads arrival times back out of
 * that text. runClientProcess joins the child's two outputs to pipes, drains both in one poll loop
 * until each is closed, and only then collects the exit status. The ClientRun methods parse `out`
 * afresh on each call, so they keep no state beyond the captured text.
 */
#include "ClientProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>

extern char** environ;

namespace {

// The lines "scene: NAME at S s" as (name, seconds).
std::vector<std::pair<std::string, double>> sceneLines(const std::string& out) {
  std::vector<std::pair<std::string, double>> scenes;
  std::istringstream lines(out);
  std::string line;
  const std::string prefix = "scene: ";
  while (std::getline(lines, line)) {
    if (line.compare(0, prefix.size(), prefix) != 0) continue;
    // For "scene: HubScene at 3.2 s" the prefix takes 7 characters and `at` is 15, so the name is
    // characters 7 to 14 and the number is read from 19.
    const size_t at = line.find(" at ", prefix.size());
    if (at == std::string::npos) continue;
    scenes.emplace_back(line.substr(prefix.size(), at - prefix.size()), std::atof(line.c_str() + at + 4));
  }
  return scenes;
}

void closeIfOpen(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

}  // namespace

std::vector<std::string> ClientRun::scenes() const {
  std::vector<std::string> names;
  for (const auto& scene : sceneLines(out)) names.push_back(scene.first);
  return names;
}

double ClientRun::arrivalOf(const std::string& scene) const {
  for (const auto& line : sceneLines(out)) {
    if (line.first == scene) return line.second;
  }
  return -1.0;
}

double ClientRun::timeOfLine(const std::string& prefix) const {
  std::istringstream lines(out);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.compare(0, prefix.size(), prefix) != 0) continue;
    // The last " at " is the one before the time, as the text ahead of it may hold another: "link:
    // lost at login at 4.5 s" gives 4.5.
    const size_t at = line.rfind(" at ");
    if (at == std::string::npos) return -1.0;
    return std::atof(line.c_str() + at + 4);
  }
  return -1.0;
}

ClientRun runClientProcess(const std::string& program, const std::vector<std::string>& args,
                           double deadlineSeconds) {
  ClientRun run;
  int outPipe[2] = {-1, -1};
  int errPipe[2] = {-1, -1};
  // Close-on-exec keeps the child from inheriting these four descriptors; the copies dup2 makes on
  // its standard output and error don't carry the flag and stay open.
  if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0) {
    run.err = "cannot make pipes";
    closeIfOpen(outPipe[0]);
    closeIfOpen(outPipe[1]);
    return run;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);

  const auto started = std::chrono::steady_clock::now();
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its write ends, or the reads below would never see end of file.
  closeIfOpen(outPipe[1]);
  closeIfOpen(errPipe[1]);
  if (spawned != 0) {
    run.err = "cannot start " + program;
    closeIfOpen(outPipe[0]);
    closeIfOpen(errPipe[0]);
    return run;
  }

  const auto deadline = started + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                      std::chrono::duration<double>(deadlineSeconds));
  int fds[2] = {outPipe[0], errPipe[0]};
  std::string* sinks[2] = {&run.out, &run.err};
  while (fds[0] >= 0 || fds[1] >= 0) {
    pollfd waiting[2];
    int count = 0;
    int which[2];
    // Closed streams are left out, so `which` maps a poll slot back to its stream: with stdout
    // closed, slot 0 is stderr and which[0] is 1.
    for (int i = 0; i < 2; ++i) {
      if (fds[i] < 0) continue;
      waiting[count] = pollfd{fds[i], POLLIN, 0};
      which[count++] = i;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 && !run.killed) {
      kill(pid, SIGKILL);
      run.killed = true;
    }
    // After the kill `left` is zero or negative, and poll takes a negative timeout as no limit,
    // hence the fixed second.
    const int ready = poll(waiting, static_cast<nfds_t>(count), run.killed ? 1000 : static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) continue;
    for (int k = 0; k < count; ++k) {
      if (waiting[k].revents == 0) continue;
      char buffer[4096];
      const ssize_t got = read(waiting[k].fd, buffer, sizeof buffer);
      if (got > 0) {
        sinks[which[k]]->append(buffer, static_cast<size_t>(got));
      } else if (got == 0 || errno != EINTR) {
        closeIfOpen(fds[which[k]]);
      }
    }
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}
