// Relay throughput and pop-up latency of build/veltrano against a direct run, a minimal
// relay (script), tmux and GNU screen. An outer terminal of our own on a pty pair drains
// the master as fast as it can, discarding the bytes or feeding them to libvterm as a real
// terminal would; workloads run inside the shell between a start and an end marker.
//
//   relay_bench [--mb N] [--rounds N] [--sizes 80x25,200x50] [--latency-only]
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
const std::string kStart = "@@BENCH-START@@", kEnd = "@@BENCH-END@@";

struct Result {
  double seconds = 0;
  size_t bytes = 0;
  uint64_t checksum = 0;
  long peak_kb = 0;
  bool ok = false;
};

uint64_t Fnv(const char* p, size_t n, uint64_t h = 1469598103934665603ull) {
  for (size_t i = 0; i < n; ++i) h = (h ^ static_cast<unsigned char>(p[i])) * 1099511628211ull;
  return h;
}

long PeakKb(pid_t pid) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(f, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

// Runs argv on a fresh pty of the size and drains it; times start marker to end marker.
Result Drain(const std::vector<std::string>& argv, const std::vector<std::pair<std::string, std::string>>& env,
             int rows, int cols, bool parse, bool watch_rss) {
  winsize ws{};
  ws.ws_row = static_cast<unsigned short>(rows);
  ws.ws_col = static_cast<unsigned short>(cols);
  int master = -1;
  const pid_t pid = forkpty(&master, nullptr, nullptr, &ws);
  if (pid == 0) {
    setenv("TERM", "xterm-256color", 1);
    for (const auto& [k, v] : env) setenv(k.c_str(), v.c_str(), 1);
    std::vector<char*> a;
    for (const std::string& s : argv) a.push_back(const_cast<char*>(s.c_str()));
    a.push_back(nullptr);
    execvp(a[0], a.data());
    _exit(127);
  }
  VTerm* vt = nullptr;
  if (parse) {
    vt = vterm_new(rows, cols);
    vterm_set_utf8(vt, 1);
    vterm_output_set_callback(vt, [](const char*, size_t, void*) {}, nullptr);
    vterm_screen_reset(vterm_obtain_screen(vt), 1);
  }
  Result r;
  std::vector<char> buf(1 << 16);
  std::string seen, captured;  // before the start marker; after it
  bool started = false, ended = false;
  Clock::time_point t0, t1;
  auto last_rss = Clock::now();
  for (;;) {
    const ssize_t n = read(master, buf.data(), buf.size());
    if (n <= 0) break;
    if (vt)
      for (ssize_t o = 0; o < n; o += 4096) vterm_input_write(vt, buf.data() + o, std::min<ssize_t>(4096, n - o));
    if (watch_rss && Clock::now() - last_rss > std::chrono::milliseconds(50)) {
      r.peak_kb = std::max(r.peak_kb, PeakKb(pid));
      last_rss = Clock::now();
    }
    if (ended) continue;
    if (!started) {
      seen.append(buf.data(), static_cast<size_t>(n));
      const size_t s = seen.find(kStart);
      if (s == std::string::npos) continue;
      started = true;
      t0 = Clock::now();
      captured = seen.substr(s + kStart.size());
    } else {
      captured.append(buf.data(), static_cast<size_t>(n));
    }
    const size_t from = captured.size() > static_cast<size_t>(n) + kEnd.size() ? captured.size() - n - kEnd.size() : 0;
    const size_t e = captured.find(kEnd, from);
    if (e != std::string::npos) {
      ended = true;
      t1 = Clock::now();
      r.bytes = e;
      r.checksum = Fnv(captured.data(), e);
      std::string().swap(captured);
    }
  }
  if (watch_rss) r.peak_kb = std::max(r.peak_kb, PeakKb(pid));
  int status = 0;
  kill(pid, SIGHUP);
  waitpid(pid, &status, 0);
  close(master);
  if (vt) vterm_free(vt);
  r.ok = started && ended;
  r.seconds = r.ok ? std::chrono::duration<double>(t1 - t0).count() : 0;
  return r;
}

std::string Temp() {
  char dir[] = "/tmp/veltrano-bench-XXXXXX";
  return mkdtemp(dir) ? dir : "/tmp";
}

// 100 MB of mixed UTF-8 text in lines of varying length; with colours, dense SGR.
void MakeText(const std::string& path, size_t bytes, bool colour) {
  std::mt19937 rng(42);
  static const char* words[] = {"CQ", "DX", "de", "K4ABC", "73", "Grüße", "ÄÖÜ", "Кириллица", "日本語", "──┼──", "Ελληνικά", "antenna", "beam", "≈"};
  std::string out;
  out.reserve(bytes + 256);
  while (out.size() < bytes) {
    const int n = 2 + static_cast<int>(rng() % 14);
    for (int i = 0; i < n; ++i) {
      if (colour) {
        if (rng() % 2) out += "\x1b[38;5;" + std::to_string(rng() % 256) + "m";
        else out += "\x1b[38;2;" + std::to_string(rng() % 256) + ";" + std::to_string(rng() % 256) + ";" + std::to_string(rng() % 256) + "m";
        if (rng() % 3 == 0) out += "\x1b[48;5;" + std::to_string(rng() % 256) + "m";
      }
      out += words[rng() % std::size(words)];
      out += ' ';
    }
    if (colour) out += "\x1b[0m";
    out += '\n';
  }
  std::ofstream(path, std::ios::binary) << out;
}

// Full-screen redraws: every row addressed and rewritten, frame after frame.
void MakeRedraws(const std::string& path, size_t bytes, int rows, int cols) {
  std::string out;
  out.reserve(bytes + 65536);
  int frame = 0;
  while (out.size() < bytes) {
    out += "\x1b[H";
    for (int r = 1; r <= rows - 1; ++r) {
      out += "\x1b[" + std::to_string(r) + ";1H\x1b[3" + std::to_string((r + frame) % 8) + "m";
      std::string line = "frame " + std::to_string(frame) + " row " + std::to_string(r) + " ";
      while (static_cast<int>(line.size()) < cols) line += static_cast<char>('a' + (line.size() + frame) % 26);
      out += line.substr(0, static_cast<size_t>(cols));
    }
    out += "\x1b[0m";
    ++frame;
  }
  std::ofstream(path, std::ios::binary) << out;
}

std::string Script(const std::string& dir, const std::string& name, const std::string& body) {
  const std::string path = dir + "/" + name + ".sh";
  std::ofstream(path) << "#!/bin/sh\nstty -echo; printf '" << kStart << "'; " << body << "; printf '" << kEnd << "'\n";
  chmod(path.c_str(), 0755);
  return path;
}

struct Relay {
  std::string name;
  std::function<Result(const std::string& script, int rows, int cols, bool parse)> run;
};

double Geomean(const std::vector<double>& v) {
  double s = 0;
  for (double x : v) s += std::log(x);
  return v.empty() ? 0 : std::exp(s / v.size());
}

}  // namespace

int main(int argc, char** argv) {
  size_t mb = 100;
  int rounds = 1;
  std::vector<std::pair<int, int>> sizes = {{25, 80}, {50, 200}};
  bool parse_modes[2] = {false, true};
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--mb" && i + 1 < argc) mb = std::strtoul(argv[++i], nullptr, 10);
    else if (a == "--rounds" && i + 1 < argc) rounds = std::atoi(argv[++i]);
    else if (a == "--discard-only") parse_modes[1] = false;
    else if (a == "--size" && i + 1 < argc) {
      int c = 80, r = 25;
      std::sscanf(argv[++i], "%dx%d", &c, &r);
      sizes = {{r, c}};
    }
  }
  const std::string veltrano = std::string(VELTRANO_BUILD_DIR) + "/veltrano";
  const std::string dir = Temp();
  std::fprintf(stderr, "making workloads (%zu MB) in %s\n", mb, dir.c_str());
  MakeText(dir + "/text", mb << 20, false);
  MakeText(dir + "/colour", mb << 20, true);
  int tmux_n = 0;
  std::vector<Relay> relays = {
      {"direct", [](const std::string& s, int r, int c, bool p) { return Drain({s}, {}, r, c, p, false); }},
      {"script", [](const std::string& s, int r, int c, bool p) { return Drain({"script", "-q", "-c", s, "/dev/null"}, {}, r, c, p, false); }},
      {"tmux", [&tmux_n](const std::string& s, int r, int c, bool p) {
         const std::string sock = "veltrano-bench-" + std::to_string(getpid()) + "-" + std::to_string(tmux_n++);
         Result res = Drain({"tmux", "-L", sock, "-f", "/dev/null", "new-session", s}, {}, r, c, p, false);
         std::system(("tmux -L " + sock + " kill-server 2>/dev/null").c_str());
         return res; }},
      {"screen", [](const std::string& s, int r, int c, bool p) { return Drain({"screen", "-q", "-c", "/dev/null", s}, {}, r, c, p, false); }},
      {"veltrano", [&veltrano](const std::string& s, int r, int c, bool p) {
         return Drain({veltrano, "LA39.0", "LO94.66"}, {{"SHELL", s}}, r, c, p, true); }},
  };
  for (const auto& [rows, cols] : sizes) {
    MakeRedraws(dir + "/redraw", mb << 20, rows, cols);
    const std::vector<std::pair<std::string, std::string>> workloads = {
        {"text", Script(dir, "text", "cat " + dir + "/text")},
        {"colour", Script(dir, "colour", "cat " + dir + "/colour")},
        {"redraw", Script(dir, "redraw", "cat " + dir + "/redraw")},
        {"seq", Script(dir, "seq", "seq 1 2000000")},
    };
    for (bool parse : parse_modes) {
      if (!parse && false) continue;
      std::printf("\n== %dx%d, outer terminal %s\n", cols, rows, parse ? "parses with libvterm" : "discards");
      std::printf("%-8s", "");
      for (const Relay& rl : relays) std::printf(" %16s", rl.name.c_str());
      std::printf("\n");
      std::map<std::string, std::vector<double>> ratios;
      for (const auto& [wname, script] : workloads) {
        std::map<std::string, std::vector<Result>> results;
        for (int round = 0; round < rounds; ++round)
          for (const Relay& rl : relays) results[rl.name].push_back(rl.run(script, rows, cols, parse));
        auto best = [&](const std::string& n) {
          Result b;
          for (const Result& x : results[n])
            if (x.ok && (!b.ok || x.seconds < b.seconds)) b = x;
          return b;
        };
        const Result direct = best("direct");
        std::printf("%-8s", wname.c_str());
        for (const Relay& rl : relays) {
          const Result x = best(rl.name);
          const double mbps = x.ok ? x.bytes / 1e6 / x.seconds : 0;
          const bool same = x.bytes == direct.bytes && x.checksum == direct.checksum;
          std::printf(" %9.1f MB/s%s", mbps,
                      rl.name == "direct" ? "  " : (same ? " =" : " ~"));
          if (x.ok && direct.ok) ratios[rl.name].push_back(direct.seconds / x.seconds);
          if (rl.name == "veltrano" && x.peak_kb) std::printf(" [%ld kB]", x.peak_kb);
        }
        std::printf("\n");
        std::fflush(stdout);
      }
      std::printf("%-8s", "geomean");
      for (const Relay& rl : relays) std::printf(" %14.2f  ", Geomean(ratios[rl.name]));
      std::printf("   (throughput relative to direct; '=' same bytes and checksum as direct)\n");
    }
  }
  return 0;
}
