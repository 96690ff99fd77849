#include "e2e/process.h"

#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

namespace e2e {
namespace {

std::vector<char*> Pointers(const std::vector<std::string>& strings) {
  std::vector<char*> p;
  for (const std::string& s : strings) p.push_back(const_cast<char*>(s.c_str()));
  p.push_back(nullptr);
  return p;
}

int StatusOf(int raw) {
  if (WIFEXITED(raw)) return WEXITSTATUS(raw);
  if (WIFSIGNALED(raw)) return 128 + WTERMSIG(raw);
  return -1;
}

// In the child: stdin from /dev/null, stdout and stderr to `out`, then exec.
[[noreturn]] void Exec(const std::vector<std::string>& argv, const std::vector<std::string>& env, int out,
                       int keep_fd) {
  setsid();
  const int null_fd = open("/dev/null", O_RDONLY);
  dup2(null_fd, 0);
  dup2(out, 1);
  dup2(out, 2);
  for (int fd = 3; fd < 1024; ++fd)
    if (fd != keep_fd) close(fd);
  std::vector<char*> args = Pointers(argv);
  std::vector<char*> envp = Pointers(env);
  execve(args[0], args.data(), envp.data());
  std::fprintf(stderr, "cannot start %s: %s\n", argv[0].c_str(), std::strerror(errno));
  _exit(127);
}

}  // namespace

std::string VeltranoPath() {
  const char* dir = std::getenv("VELTRANO_BUILD_DIR");
  const std::string path = std::string(dir ? dir : "build") + "/veltrano";
  return access(path.c_str(), X_OK) == 0 ? path : "";
}

std::string FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(std::string(path ? path : "") + ":/usr/sbin:/usr/bin:/sbin:/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    if (dir.empty()) continue;
    const std::string full = dir + "/" + name;
    if (access(full.c_str(), X_OK) == 0) return full;
  }
  return "";
}

std::string MissingPrograms(const std::vector<std::pair<std::string, std::string>>& program_and_package) {
  std::string missing;
  for (const auto& [program, package] : program_and_package)
    if (FindProgram(program).empty()) missing += " " + program + " (Debian package " + package + ")";
  return missing.empty() ? "" : "not found:" + missing + "; run scripts/install-deps";
}

std::vector<std::string> TestEnvironment(const std::string& home, const Environment& extra) {
  std::vector<std::string> env = {"PATH=/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin", "HOME=" + home};
  for (const char* keep : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"})
    if (const char* v = std::getenv(keep)) env.push_back(std::string(keep) + "=" + v);
  for (const auto& [name, value] : extra) env.push_back(name + "=" + value);
  return env;
}

CommandResult Run(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    close(pipe_fds[0]);
    Exec(argv, env, pipe_fds[1], -1);
  }
  close(pipe_fds[1]);
  CommandResult result;
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(pipe_fds[0], buffer, sizeof buffer);
    if (n > 0) {
      result.output.append(buffer, static_cast<size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      break;
    }
  }
  close(pipe_fds[0]);
  int raw = 0;
  while (waitpid(pid, &raw, 0) < 0 && errno == EINTR) {
  }
  result.status = StatusOf(raw);
  return result;
}

Child::Child(const std::vector<std::string>& argv, const std::vector<std::string>& env,
             const std::string& output_file, int pass_fd) {
  const int out = open(output_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  pid_ = fork();
  if (pid_ == 0) Exec(argv, env, out, pass_fd);
  close(out);
}

bool Child::Running() {
  if (reaped_ || pid_ <= 0) return false;
  int raw = 0;
  if (waitpid(pid_, &raw, WNOHANG) == pid_) reaped_ = true;
  return !reaped_;
}

Child::~Child() {
  if (!Running()) return;
  kill(-pid_, SIGTERM);
  if (!WaitUntil([this] { return !Running(); }, std::chrono::seconds(5))) {
    kill(-pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

TempDir::TempDir() {
  char name[] = "/tmp/veltrano-e2e-XXXXXX";
  if (mkdtemp(name)) path_ = name;
}

TempDir::~TempDir() {
  if (path_.empty()) return;
  nftw(
      path_.c_str(), [](const char* p, const struct stat*, int, FTW*) { return remove(p); }, 16,
      FTW_DEPTH | FTW_PHYS);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

bool Exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

bool WaitUntil(const std::function<bool()>& ready, std::chrono::milliseconds bound) {
  const auto until = std::chrono::steady_clock::now() + bound;
  for (;;) {
    if (ready()) return true;
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

std::vector<pid_t> ChildrenOf(pid_t pid) {
  std::vector<pid_t> children;
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  DIR* dir = opendir(tasks.c_str());
  if (!dir) return children;
  while (const dirent* entry = readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    std::stringstream list(ReadFile(tasks + "/" + entry->d_name + "/children"));
    pid_t child;
    while (list >> child) children.push_back(child);
  }
  closedir(dir);
  return children;
}

std::string ArtifactDir() {
  const char* dir = std::getenv("VELTRANO_BUILD_DIR");
  const std::string path = std::string(dir ? dir : "build") + "/e2e-artifacts";
  mkdir(path.c_str(), 0755);
  return path;
}

}  // namespace e2e
