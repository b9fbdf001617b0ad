// Start-up of the window program beside the baseline window: the time from
// starting the process to its windows being mapped and drawn, and the peak
// memory by then; the program alone and with --view (its two windows).
// Runs alternate between the commands, so drift in the machine's load
// reaches all alike; the ratios come from medians.
//
// Usage: intersect3d_startup_bench PROGRAM BASELINE [ROUNDS]
// under an X server whose root is not white where the window opens, e.g.
//   xvfb-run -a -s "-screen 0 1280x1024x24 -br" intersect3d_startup_bench ...
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// A pixel in the middle of the result box, white once the window is drawn:
// both programs lay it out at the same place. The view's paper is white
// there too.
constexpr int kProbeX = 24 + 433 / 2, kProbeY = 336 + 73 / 2;

struct TRun {
  double Milliseconds;
  long PeakKilobytes;
};

bool Drawn(Display* d, Window w, int x = kProbeX, int y = kProbeY) {
  XWindowAttributes a;
  if (!XGetWindowAttributes(d, w, &a) || a.map_state != IsViewable) return false;
  if (a.width <= x || a.height <= y) return false;
  XImage* image = XGetImage(d, w, x, y, 1, 1, AllPlanes, ZPixmap);
  if (!image) return false;
  const unsigned long pixel = XGetPixel(image, 0, 0);
  XDestroyImage(image);
  return (pixel & 0xFFFFFF) == 0xFFFFFF;
}

struct TCommand {
  const char* Name;
  std::vector<const char*> Argv;
  std::size_t Windows;  // how many windows it opens
};

std::optional<TRun> RunOnce(Display* d, const TCommand& command) {
  const Window root = DefaultRootWindow(d);
  XSelectInput(d, root, SubstructureNotifyMask);
  XSync(d, True);  // drop what earlier runs left

  std::vector<char*> argv;
  for (const char* a : command.Argv) argv.push_back(const_cast<char*>(a));
  argv.push_back(nullptr);
  const auto start = Clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
    std::perror(argv[0]);
    return std::nullopt;
  }
  const auto deadline = start + std::chrono::seconds(10);
  std::vector<Window> mapped;
  std::optional<TRun> run;
  while (Clock::now() < deadline) {
    while (mapped.size() < command.Windows && XPending(d)) {
      XEvent e;
      XNextEvent(d, &e);
      if (e.type == MapNotify && !e.xmap.override_redirect) mapped.push_back(e.xmap.window);
    }
    if (mapped.size() == command.Windows &&
        std::all_of(mapped.begin(), mapped.end(), [d](Window w) { return Drawn(d, w); })) {
      run = TRun{std::chrono::duration<double, std::milli>(Clock::now() - start).count(), 0};
      break;
    }
    usleep(200);
  }
  kill(pid, SIGKILL);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  XSelectInput(d, root, NoEventMask);
  if (run) run->PeakKilobytes = usage.ru_maxrss;
  return run;
}

template <class T>
T Median(std::vector<T> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s PROGRAM BASELINE [ROUNDS]\n", argv[0]);
    return 2;
  }
  const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 20;
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "%s: no X display\n", argv[0]);
    return 1;
  }
  // Until a window draws, the screen shows through it: a white root there
  // would count as drawn at once.
  if (Drawn(d, DefaultRootWindow(d), 228 + kProbeX, 114 + kProbeY)) {
    std::fprintf(stderr,
                 "%s: the root window is white under the probe; start the X server "
                 "with a black root (Xvfb -br)\n",
                 argv[0]);
    return 1;
  }
  const TCommand commands[] = {
      {"program", {argv[1]}, 1}, {"baseline", {argv[2]}, 1}, {"--view", {argv[1], "--view"}, 2}};
  constexpr int n = std::size(commands);
  std::vector<double> ms[n];
  std::vector<long> kb[n];
  for (int r = 0; r < rounds; ++r) {
    for (int k = 0; k < n; ++k) {
      const int which = (r + k) % n;  // rotate which one goes first
      const auto run = RunOnce(d, commands[which]);
      if (!run) {
        std::fprintf(stderr, "%s: no drawn window within 10 s\n", commands[which].Name);
        return 1;
      }
      ms[which].push_back(run->Milliseconds);
      kb[which].push_back(run->PeakKilobytes);
    }
  }
  XCloseDisplay(d);

  double t[n];
  long m[n];
  std::printf("%d interleaved rounds, medians\n", rounds);
  for (int k = 0; k < n; ++k) {
    t[k] = Median(ms[k]);
    m[k] = Median(kb[k]);
    std::printf("%-12s start to drawn windows %8.2f ms   peak RSS %7ld KiB\n", commands[k].Name,
                t[k], m[k]);
  }
  const auto ratio = [&](const char* what, int a, int b) {
    std::printf("ratio %s: start-up time %.2f, peak memory %.2f\n", what, t[a] / t[b],
                static_cast<double>(m[a]) / static_cast<double>(m[b]));
  };
  ratio("program/baseline", 0, 1);
  ratio("program --view/baseline", 2, 1);
  ratio("program --view/program", 2, 0);
  return 0;
}
