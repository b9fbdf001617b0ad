// Start-up of the window program beside the baseline window: the time from
// starting the process to its window being mapped and drawn, and the peak
// memory by then. Runs alternate between the two programs, so drift in the
// machine's load reaches both alike; the ratios come from medians.
//
// Usage: intersect3d_startup_bench PROGRAM BASELINE [ROUNDS]
// under an X server whose root is not white where the window opens, e.g.
//   xvfb-run -a -s "-screen 0 1280x1024x24 -br" intersect3d_startup_bench ...
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// A pixel in the middle of the result box, white once the window is drawn:
// both programs lay it out at the same place.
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

std::optional<TRun> RunOnce(Display* d, const char* program) {
  const Window root = DefaultRootWindow(d);
  XSelectInput(d, root, SubstructureNotifyMask);
  XSync(d, True);  // drop what earlier runs left

  char* argv[] = {const_cast<char*>(program), nullptr};
  const auto start = Clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, program, nullptr, nullptr, argv, environ) != 0) {
    std::perror(program);
    return std::nullopt;
  }
  const auto deadline = start + std::chrono::seconds(10);
  Window mapped = 0;
  std::optional<TRun> run;
  while (Clock::now() < deadline) {
    while (!mapped && XPending(d)) {
      XEvent e;
      XNextEvent(d, &e);
      if (e.type == MapNotify && !e.xmap.override_redirect) mapped = e.xmap.window;
    }
    if (mapped && Drawn(d, mapped)) {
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
    std::fprintf(stderr, "%s: the root window is white under the probe; start the X server "
                 "with a black root (Xvfb -br)\n", argv[0]);
    return 1;
  }
  const char* programs[2] = {argv[1], argv[2]};
  std::vector<double> ms[2];
  std::vector<long> kb[2];
  for (int r = 0; r < rounds; ++r) {
    for (int k = 0; k < 2; ++k) {
      const int which = (r + k) % 2;  // alternate which one goes first
      const auto run = RunOnce(d, programs[which]);
      if (!run) {
        std::fprintf(stderr, "%s: no drawn window within 10 s\n", programs[which]);
        return 1;
      }
      ms[which].push_back(run->Milliseconds);
      kb[which].push_back(run->PeakKilobytes);
    }
  }
  XCloseDisplay(d);

  const double t[2] = {Median(ms[0]), Median(ms[1])};
  const long m[2] = {Median(kb[0]), Median(kb[1])};
  std::printf("%d interleaved rounds, medians\n", rounds);
  std::printf("%-12s start to drawn window %8.2f ms   peak RSS %7ld KiB\n", "program", t[0], m[0]);
  std::printf("%-12s start to drawn window %8.2f ms   peak RSS %7ld KiB\n", "baseline", t[1], m[1]);
  std::printf("ratio program/baseline: start-up time %.2f, peak memory %.2f\n", t[0] / t[1],
              static_cast<double>(m[0]) / static_cast<double>(m[1]));
  return 0;
}
