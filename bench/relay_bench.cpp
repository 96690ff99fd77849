// Relay throughput and pop-up latency of build/veltrano against a direct run, a minimal
// relay (script), tmux and GNU screen. An outer terminal of our own on a pty pair drains
// the master as fast as it can, discarding the bytes or feeding them to libvterm as a real
// terminal would; workloads run inside the shell between a start and an end marker, and
// the contenders take turns on each workload (interleaved rounds).
//
//   relay_bench [--mb N] [--rounds N] [--size COLSxROWS] [--discard-only|--parse-only]
//               [--only NAME,...] [--workloads NAME,...] [--latency-only|--no-latency]
//                                    (--only ...,script2: script run twice, to see the noise)
//               [--also NAME=PATH]   (another build of veltrano, measured in the same rounds)
//               [--veltrano PATH]    (the build measured as veltrano, latency included)
//
// Throughput is the workload's bytes (as the direct run delivers them) over the time from
// the start marker to the end marker arriving at the outer terminal. Byte count and
// checksum of what lies between the markers are compared with the direct run's: '=' equal,
// '~' different. tmux and screen are terminals themselves and send their own rendering of
// the screen, not the program's bytes ('r'): for them the time is until the end marker
// appears on the outer terminal, which they may reach without drawing every frame.
// The geometric mean takes, per workload, the median of each round's time relative to the
// direct run of that round. The CPU time of the relay's own process over the same span is
// shown too (what relaying costs, whatever else the machine runs meanwhile), with the
// context switches of its main thread (how often it waited for the shell or the terminal).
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
#include <iterator>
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
  double cpu_seconds = 0;  // of the contender's own process, start to end marker
  long switches = 0;       // context switches of its main thread over the same span
  bool ok = false;
};

uint64_t Fnv(const char* p, size_t n, uint64_t h = 1469598103934665603ull) {
  for (size_t i = 0; i < n; ++i) h = (h ^ static_cast<unsigned char>(p[i])) * 1099511628211ull;
  return h;
}

// Peak resident memory of a process (VmHWM), in kB.
long PeakKb(pid_t pid) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(f, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

// Context switches (voluntary and not) of a process's main thread so far.
long Switches(pid_t pid) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  long n = 0;
  while (std::getline(f, line))
    if (line.find("ctxt_switches:") != std::string::npos) n += std::atol(line.c_str() + line.find(':') + 1);
  return n;
}

// CPU time (user and system, all threads) a process has used so far, in seconds.
double CpuSeconds(pid_t pid) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  const size_t paren = stat.rfind(')');
  if (paren == std::string::npos) return 0;
  // After the command's closing parenthesis: state is field 3, utime and stime 14 and 15.
  const char* p = stat.c_str() + paren + 1;
  unsigned long long utime = 0, stime = 0;
  if (std::sscanf(p, " %*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu", &utime, &stime) != 2) return 0;
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The outer terminal: a pty pair of the size, the contender on its far end.
struct Outer {
  int master = -1;
  pid_t pid = -1;
  VTerm* vt = nullptr;

  Outer(const std::vector<std::string>& argv, const std::vector<std::pair<std::string, std::string>>& env,
        int rows, int cols, bool parse) {
    winsize ws{};
    ws.ws_row = static_cast<unsigned short>(rows);
    ws.ws_col = static_cast<unsigned short>(cols);
    pid = forkpty(&master, nullptr, nullptr, &ws);
    if (pid == 0) {
      setenv("TERM", "xterm-256color", 1);
      unsetenv("VELTRANO_SOCKET");
      unsetenv("TMUX");
      unsetenv("STY");
      for (const auto& [k, v] : env) setenv(k.c_str(), v.c_str(), 1);
      std::vector<char*> a;
      for (const std::string& s : argv) a.push_back(const_cast<char*>(s.c_str()));
      a.push_back(nullptr);
      execvp(a[0], a.data());
      _exit(127);
    }
    if (parse) {
      vt = vterm_new(rows, cols);
      vterm_set_utf8(vt, 1);
      vterm_output_set_callback(vt, [](const char*, size_t, void*) {}, nullptr);
      vterm_screen_reset(vterm_obtain_screen(vt), 1);
    }
  }
  // Hangs up (script ignores it and lives on with its program: it is killed after a while).
  ~Outer() {
    close(master);
    kill(-pid, SIGHUP);
    int status = 0;
    for (int i = 0; i < 200 && waitpid(pid, &status, WNOHANG) == 0; ++i) usleep(10000);
    if (waitpid(pid, &status, WNOHANG) == 0) {
      kill(-pid, SIGKILL);
      waitpid(pid, &status, 0);
    }
    if (vt) vterm_free(vt);
  }
  // What a terminal does with output: parse it (libvterm takes whole UTF-8 characters best
  // in pieces of a few kB) or nothing.
  void Take(const char* p, size_t n) {
    if (vt)
      for (size_t o = 0; o < n; o += 4096) vterm_input_write(vt, p + o, std::min<size_t>(4096, n - o));
  }
  // The screen's text, rows joined by newlines (only when parsing).
  std::string ScreenText() const {
    std::string out;
    if (!vt) return out;
    int rows, cols;
    vterm_get_size(vt, &rows, &cols);
    VTermScreen* screen = vterm_obtain_screen(vt);
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < cols; ++c) {
        VTermScreenCell cell;
        vterm_screen_get_cell(screen, VTermPos{r, c}, &cell);
        const uint32_t ch = cell.chars[0] ? cell.chars[0] : ' ';
        if (ch == static_cast<uint32_t>(-1)) continue;
        if (ch < 0x80) {
          out += static_cast<char>(ch);
        } else if (ch < 0x800) {
          out += static_cast<char>(0xC0 | (ch >> 6));
          out += static_cast<char>(0x80 | (ch & 0x3F));
        } else {
          out += static_cast<char>(0xE0 | (ch >> 12));
          out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
          out += static_cast<char>(0x80 | (ch & 0x3F));
        }
      }
      out += '\n';
    }
    return out;
  }
};

// Runs argv on a fresh pty and drains it; times start marker to end marker.
Result Drain(const std::vector<std::string>& argv, const std::vector<std::pair<std::string, std::string>>& env,
             int rows, int cols, bool parse, bool watch_rss) {
  Outer o(argv, env, rows, cols, parse);
  Result r;
  std::vector<char> buf(1 << 16);
  std::string seen, captured;  // before the start marker; after it
  bool started = false, ended = false;
  Clock::time_point t0, t1;
  double cpu0 = 0;
  long switches0 = 0;
  auto last_rss = Clock::now();
  while (!ended) {
    // A contender that stops drawing for a minute has failed the run (a multiplexer may
    // never draw the end marker).
    pollfd p{o.master, POLLIN, 0};
    if (poll(&p, 1, 60000) <= 0) break;
    const ssize_t n = read(o.master, buf.data(), buf.size());
    if (n <= 0) break;
    o.Take(buf.data(), static_cast<size_t>(n));
    if (watch_rss && Clock::now() - last_rss > std::chrono::milliseconds(20)) {
      r.peak_kb = std::max(r.peak_kb, PeakKb(o.pid));
      last_rss = Clock::now();
    }
    if (!started) {
      seen.append(buf.data(), static_cast<size_t>(n));
      const size_t s = seen.find(kStart);
      if (s == std::string::npos) continue;
      started = true;
      t0 = Clock::now();
      cpu0 = CpuSeconds(o.pid);
      switches0 = Switches(o.pid);
      captured = seen.substr(s + kStart.size());
      std::string().swap(seen);
    } else {
      captured.append(buf.data(), static_cast<size_t>(n));
    }
    const size_t back = static_cast<size_t>(n) + kEnd.size();
    const size_t e = captured.find(kEnd, captured.size() > back ? captured.size() - back : 0);
    if (e != std::string::npos) {
      ended = true;
      t1 = Clock::now();
      r.cpu_seconds = CpuSeconds(o.pid) - cpu0;
      r.switches = Switches(o.pid) - switches0;
      r.bytes = e;
      r.checksum = Fnv(captured.data(), e);
      std::string().swap(captured);
      if (watch_rss) r.peak_kb = std::max(r.peak_kb, PeakKb(o.pid));
    }
  }
  r.ok = started && ended;
  r.seconds = r.ok ? std::chrono::duration<double>(t1 - t0).count() : 0;
  return r;
}

// 100 MB of mixed UTF-8 text in lines of varying length; with colours, dense SGR in
// 256 colours and true colour.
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

// Full-screen redraws: every row but the last addressed and rewritten, frame after frame.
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

// A shell script that prints the start marker, runs the body, prints the end marker and
// then waits: a multiplexer draws its last screen only while the program lives on.
std::string Script(const std::string& dir, const std::string& name, const std::string& body) {
  const std::string path = dir + "/" + name + ".sh";
  // The end marker starts a line of its own: a multiplexer then draws it in one piece.
  std::ofstream(path) << "#!/bin/sh\nstty -echo; printf '" << kStart << "'; " << body << "; printf '\\r\\n" << kEnd << "'\n"
                      << "exec sleep 600\n";
  chmod(path.c_str(), 0755);
  return path;
}

struct Contender {
  std::string name;
  bool renders;  // sends its own rendering of the screen, not the program's bytes
  std::function<Result(const std::string& script, int rows, int cols, bool parse)> run;
};

double Geomean(const std::vector<double>& v) {
  double s = 0;
  for (double x : v) s += std::log(x);
  return v.empty() ? 0 : std::exp(s / v.size());
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

std::vector<std::string> Split(const std::string& s) {
  std::vector<std::string> out;
  size_t from = 0;
  for (;;) {
    const size_t comma = s.find(',', from);
    out.push_back(s.substr(from, comma - from));
    if (comma == std::string::npos) return out;
    from = comma + 1;
  }
}

// Pop-up latency: Veltrano over a shell that ran the flood (or nothing) and now waits. The
// hot key goes in when the end marker has arrived (after settle_ms, for an idle shell) or
// when mid_bytes of the flood have; then the times to the first byte of the pop-up, to its
// first frame cells (box drawing) and to the whole main menu on the outer screen.
struct Latency {
  double first_byte = -1, first_cells = -1, menu = -1;
  long peak_kb = 0;
};

Latency MeasurePopUp(const std::string& veltrano, const std::string& script, int rows, int cols, int settle_ms,
                     size_t mid_bytes) {
  Outer o({veltrano, "LA39.0", "LO94.66"}, {{"SHELL", script}}, rows, cols, false);
  Latency l;
  std::vector<char> buf(1 << 16);
  std::string seen;
  bool started = false;
  size_t flood = 0;
  for (;;) {  // up to the end marker (or mid_bytes into the flood)
    const ssize_t n = read(o.master, buf.data(), buf.size());
    if (n <= 0) return l;
    if (!started) {
      seen.append(buf.data(), static_cast<size_t>(n));
      const size_t s = seen.find(kStart);
      if (s == std::string::npos) continue;
      started = true;
      seen.erase(0, s + kStart.size());
    } else {
      seen.append(buf.data(), static_cast<size_t>(n));
    }
    flood += static_cast<size_t>(n);
    if (mid_bytes > 0 && flood >= mid_bytes) break;
    if (seen.find(kEnd, seen.size() > static_cast<size_t>(n) + kEnd.size() ? seen.size() - n - kEnd.size() : 0) !=
        std::string::npos)
      break;
    if (seen.size() > 64) seen.erase(0, seen.size() - 64);
  }
  // The rest of the flood (mid-flood) is not the pop-up's: only what follows it on the
  // outer screen counts, read by a terminal of its own from here on.
  if (settle_ms > 0) {
    const auto until = Clock::now() + std::chrono::milliseconds(settle_ms);
    while (Clock::now() < until) {
      pollfd p{o.master, POLLIN, 0};
      if (poll(&p, 1, 10) > 0 && read(o.master, buf.data(), buf.size()) <= 0) return l;
    }
  }
  VTerm* vt = vterm_new(rows, cols);
  vterm_set_utf8(vt, 1);
  vterm_output_set_callback(vt, [](const char*, size_t, void*) {}, nullptr);
  vterm_screen_reset(vterm_obtain_screen(vt), 1);
  o.vt = vt;
  const auto t0 = Clock::now();
  (void)!write(o.master, "\x1b" "B", 2);  // Alt + Shift + B
  const auto deadline = t0 + std::chrono::seconds(60);
  auto ms = [&t0] { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); };
  while (Clock::now() < deadline && l.menu < 0) {
    pollfd p{o.master, POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    const ssize_t n = read(o.master, buf.data(), buf.size());
    if (n <= 0) break;
    if (l.first_byte < 0 && mid_bytes == 0) l.first_byte = ms();
    const std::string chunk(buf.data(), static_cast<size_t>(n));
    // The frame's corners and lines are box drawing (U+2550..U+256C: E2 95 xx).
    if (l.first_cells < 0 && chunk.find("\xE2\x95") != std::string::npos) l.first_cells = ms();
    o.Take(buf.data(), static_cast<size_t>(n));
    const std::string text = o.ScreenText();
    if (text.find("Search Heading by:") != std::string::npos && text.find("Options =") != std::string::npos) l.menu = ms();
  }
  l.peak_kb = PeakKb(o.pid);
  (void)!write(o.master, "\x1b", 1);  // Esc
  return l;
}

}  // namespace

int main(int argc, char** argv) {
  size_t mb = 100;
  int rounds = 1;
  std::vector<std::pair<int, int>> sizes = {{25, 80}, {50, 200}};
  std::vector<bool> parse_modes = {false, true};
  std::vector<std::string> only, only_workloads;
  bool throughput = true, latency = true;
  std::vector<std::string> also;  // NAME=PATH: another build of veltrano, in the same rounds
  std::string veltrano = std::string(VELTRANO_BUILD_DIR) + "/veltrano";
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--mb" && i + 1 < argc) mb = std::strtoul(argv[++i], nullptr, 10);
    else if (a == "--rounds" && i + 1 < argc) rounds = std::max(1, std::atoi(argv[++i]));
    else if (a == "--discard-only") parse_modes = {false};
    else if (a == "--parse-only") parse_modes = {true};
    else if (a == "--only" && i + 1 < argc) only = Split(argv[++i]);
    else if (a == "--workloads" && i + 1 < argc) only_workloads = Split(argv[++i]);
    else if (a == "--also" && i + 1 < argc) also.push_back(argv[++i]);
    else if (a == "--veltrano" && i + 1 < argc) veltrano = argv[++i];
    else if (a == "--latency-only") throughput = false;
    else if (a == "--no-latency") latency = false;
    else if (a == "--size" && i + 1 < argc) {
      int c = 80, r = 25;
      std::sscanf(argv[++i], "%dx%d", &c, &r);
      sizes = {{r, c}};
    } else {
      std::fprintf(stderr, "usage: relay_bench [--mb N] [--rounds N] [--size COLSxROWS] [--discard-only|--parse-only]\n"
                           "                   [--only NAME,...] [--workloads NAME,...] [--latency-only|--no-latency]\n"
                           "                   [--also NAME=PATH] [--veltrano PATH]\n");
      return 2;
    }
  }
  char dir_template[] = "/tmp/veltrano-bench-XXXXXX";
  if (!mkdtemp(dir_template)) return 1;
  const std::string dir = dir_template;
  std::fprintf(stderr, "making workloads (%zu MB) in %s\n", mb, dir.c_str());
  MakeText(dir + "/text", mb << 20, false);
  MakeText(dir + "/colour", mb << 20, true);
  int tmux_n = 0;
  std::vector<Contender> contenders = {
      {"direct", false, [](const std::string& s, int r, int c, bool p) { return Drain({s}, {}, r, c, p, false); }},
      {"script", false, [](const std::string& s, int r, int c, bool p) { return Drain({"script", "-q", "-c", s, "/dev/null"}, {}, r, c, p, false); }},
      // script once more, only when named: how far two runs of the same relay differ.
      {"script2", false, [](const std::string& s, int r, int c, bool p) { return Drain({"script", "-q", "-c", s, "/dev/null"}, {}, r, c, p, false); }},
      {"tmux", true, [&tmux_n](const std::string& s, int r, int c, bool p) {
         const std::string sock = "veltrano-bench-" + std::to_string(getpid()) + "-" + std::to_string(tmux_n++);
         Result res = Drain({"tmux", "-L", sock, "-f", "/dev/null", "new-session", s}, {}, r, c, p, false);
         std::system(("tmux -L " + sock + " kill-server 2>/dev/null").c_str());
         return res; }},
      {"screen", true, [&tmux_n](const std::string& s, int r, int c, bool p) {
         const std::string name = "veltrano-bench-" + std::to_string(getpid()) + "-" + std::to_string(tmux_n++);
         Result res = Drain({"screen", "-q", "-S", name, "-c", "/dev/null", s}, {}, r, c, p, false);
         std::system(("screen -S " + name + " -X quit >/dev/null 2>&1").c_str());
         return res; }},
      {"veltrano", false, [&veltrano](const std::string& s, int r, int c, bool p) {
         return Drain({veltrano, "LA39.0", "LO94.66"}, {{"SHELL", s}}, r, c, p, true); }},
  };
  for (const std::string& a : also) {
    const size_t eq = a.find('=');
    if (eq == std::string::npos) continue;
    const std::string path = a.substr(eq + 1);
    contenders.push_back({a.substr(0, eq), false, [path](const std::string& s, int r, int c, bool p) {
                            return Drain({path, "LA39.0", "LO94.66"}, {{"SHELL", s}}, r, c, p, true); }});
    if (!only.empty()) only.push_back(a.substr(0, eq));
  }
  if (std::find(only.begin(), only.end(), "script2") == only.end())
    std::erase_if(contenders, [](const Contender& c) { return c.name == "script2"; });
  if (!only.empty())
    std::erase_if(contenders, [&](const Contender& c) { return c.name != "direct" && std::find(only.begin(), only.end(), c.name) == only.end(); });
  long veltrano_peak = 0;
  for (const auto& [rows, cols] : sizes) {
    MakeRedraws(dir + "/redraw", mb << 20, rows, cols);
    std::vector<std::pair<std::string, std::string>> workloads = {
        {"text", Script(dir, "text", "cat " + dir + "/text")},
        {"colour", Script(dir, "colour", "cat " + dir + "/colour")},
        {"redraw", Script(dir, "redraw", "cat " + dir + "/redraw")},
        {"seq", Script(dir, "seq", "seq 1 2000000")},
    };
    if (!only_workloads.empty())
      std::erase_if(workloads, [&](const auto& w) { return std::find(only_workloads.begin(), only_workloads.end(), w.first) == only_workloads.end(); });
    for (bool parse : parse_modes) {
      if (!throughput) break;
      std::printf("\n== %dx%d, outer terminal %s, %d round%s, median MB/s\n", cols, rows,
                  parse ? "parses with libvterm" : "discards", rounds, rounds > 1 ? "s" : "");
      std::printf("%-8s", "");
      for (const Contender& c : contenders) std::printf(" %14s", c.name.c_str());
      std::printf("\n");
      std::fflush(stdout);
      std::map<std::string, std::vector<double>> ratios;
      // Per workload and contender: CPU seconds and thousands of context switches.
      std::vector<std::pair<std::string, std::map<std::string, std::pair<double, double>>>> cpu;
      for (const auto& [wname, script] : workloads) {
        std::map<std::string, std::vector<Result>> results;
        // Each round starts with the next contender, every other round in the reverse order:
        // no contender always runs right after the same one (a multiplexer's server may
        // still be going away).
        for (int round = 0; round < rounds; ++round)
          for (size_t i = 0; i < contenders.size(); ++i) {
            const size_t n = contenders.size();
            const size_t at = (i + static_cast<size_t>(round / 2)) % n;
            const Contender& c = contenders[round % 2 ? n - 1 - at : at];
            results[c.name].push_back(c.run(script, rows, cols, parse));
          }
        const std::vector<Result>& direct_runs = results["direct"];
        const Result& direct = direct_runs.front();
        std::printf("%-8s", wname.c_str());
        cpu.push_back({wname, {}});
        for (const Contender& c : contenders) {
          std::vector<double> seconds, paired, cpu_seconds, switches;
          bool same = true;
          long peak = 0;
          for (size_t i = 0; i < results[c.name].size(); ++i) {
            const Result& x = results[c.name][i];
            if (!x.ok) continue;
            seconds.push_back(x.seconds);
            cpu_seconds.push_back(x.cpu_seconds);
            switches.push_back(x.switches / 1e3);
            // Relative to the direct run of the same round: the machine's pace drifts.
            if (direct_runs[i].ok) paired.push_back(direct_runs[i].seconds / x.seconds);
            same = same && x.bytes == direct.bytes && x.checksum == direct.checksum;
            peak = std::max(peak, x.peak_kb);
          }
          const double s = Median(seconds);
          const double mbps = s > 0 ? direct.bytes / 1e6 / s : 0;
          const char mark = c.name == "direct" ? ' ' : c.renders ? 'r' : (same ? '=' : '~');
          std::printf(" %8.1f %c", mbps, mark);
          if (!c.renders && c.name != "direct" && c.name != "script" && c.name != "script2") {
            std::printf("%5ldk", peak);
            veltrano_peak = std::max(veltrano_peak, peak);
          } else {
            std::printf("     ");
          }
          if (!paired.empty()) ratios[c.name].push_back(Median(paired));
          if (!c.renders && c.name != "direct" && !cpu_seconds.empty()) cpu.back().second[c.name] = {Median(cpu_seconds), Median(switches)};
        }
        std::printf("\n");
        std::fflush(stdout);
      }
      std::printf("%-8s", "geomean");
      for (const Contender& c : contenders) std::printf(" %10.2f     ", Geomean(ratios[c.name]));
      std::printf("\n(geomean of each workload's median time relative to the direct run of the same round)\n");
      // What relaying costs, apart from the machine's pace: CPU of the relay's own process
      // (all its threads; not the shell's, nor a multiplexer's server).
      std::printf("relay CPU s, main thread's context switches");
      std::printf("\n%-8s", "");
      for (const auto& [name, v] : cpu.front().second) std::printf(" %17s", name.c_str());
      std::printf("\n");
      for (const auto& [wname, v] : cpu) {
        std::printf("%-8s", wname.c_str());
        for (const auto& [name, x] : v) std::printf("    %6.2f %6.1fk", x.first, x.second);
        std::printf("\n");
      }
    }
    if (latency && rows == sizes.front().first && cols == sizes.front().second) {
      std::printf("\n== pop-up latency at %dx%d, ms from the hot key (the growing frame waits 100 ms before its first step)\n",
                  cols, rows);
      std::printf("%-28s %10s %12s %10s %8s\n", "", "first byte", "frame cells", "main menu", "peak kB");
      struct Case {
        std::string name, script;
        int settle_ms;
        size_t mid;
      };
      std::vector<Case> cases = {{"idle shell", Script(dir, "idle", "true"), 300, 0}};
      for (const auto& [wname, script] : workloads) cases.push_back({"right after " + wname + " flood", script, 0, 0});
      cases.push_back({"amid redraw flood, " + std::to_string(mb / 2) + " MB in", dir + "/redraw.sh", 0, (mb << 20) / 2});
      for (const Case& c : cases) {
        std::vector<double> first, cells, menu;
        long peak = 0;
        const int reps = c.name == "idle shell" ? 5 : 1;
        for (int i = 0; i < reps; ++i) {
          const Latency l = MeasurePopUp(veltrano, c.script, rows, cols, c.settle_ms, c.mid);
          if (l.first_byte >= 0) first.push_back(l.first_byte);
          if (l.first_cells >= 0) cells.push_back(l.first_cells);
          if (l.menu >= 0) menu.push_back(l.menu);
          peak = std::max(peak, l.peak_kb);
        }
        veltrano_peak = std::max(veltrano_peak, peak);
        std::printf("%-28s %10.1f %12.1f %10.1f %8ld\n", c.name.c_str(), first.empty() ? -1 : Median(first),
                    cells.empty() ? -1 : Median(cells), menu.empty() ? -1 : Median(menu), peak);
        std::fflush(stdout);
      }
    }
  }
  std::printf("\nveltrano peak resident memory (VmHWM): %ld kB\n", veltrano_peak);
  std::system(("rm -rf " + dir).c_str());
  return 0;
}
