// The measuring half of probe.sh.
//
//   bench_sound record PREFIX      reads raw mono 16-bit samples at 48 kHz
//                                  from stdin into PREFIX.raw, and when each
//                                  block arrived into PREFIX.times
//   bench_sound watch PID FILE     notes every millisecond which system call
//                                  the process's main thread waits in, until
//                                  it ends
//   bench_sound analyze RUNDIR...  lines each run's sound log (stderr of the
//                                  game, in RUNDIR/log) up with its recording
//                                  and prints, per sound played, whether it
//                                  was heard, how late and for how long, and
//                                  the median and worst latency by what the
//                                  game's thread was doing meanwhile
//
// All times are wall-clock microseconds, as the game's sound log writes them.

#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "init_resources.h"
#include "toolkit/qt/sound_player.h"

namespace {

constexpr int kRate = 48000;
constexpr double kUsPerSample = 1e6 / kRate;
constexpr int kBlock = kRate / 50;  // 20 ms: the unit of matching
constexpr double kMatch = 0.5;      // normalised correlation that counts as the same sound
constexpr size_t kMaxLostHead = kRate / 100;  // 10 ms

long long nowUs() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// ------------------------------------------------------------------ record

int record(const std::string& prefix) {
  std::FILE* raw = std::fopen((prefix + ".raw").c_str(), "wb");
  std::FILE* times = std::fopen((prefix + ".times").c_str(), "w");
  if (!raw || !times) return 1;
  char buffer[4096];
  long long bytes = 0;
  ssize_t got = 0;
  while ((got = read(STDIN_FILENO, buffer, sizeof buffer)) > 0) {
    const long long at = nowUs();
    std::fwrite(buffer, 1, static_cast<size_t>(got), raw);
    bytes += got;
    std::fprintf(times, "%lld %lld\n", bytes / 2, at);
  }
  std::fclose(raw);
  std::fclose(times);
  return 0;
}

// ------------------------------------------------------------------- watch

int watch(const std::string& pid, const std::string& file) {
  std::FILE* out = std::fopen(file.c_str(), "w");
  if (!out) return 1;
  const std::string path = "/proc/" + pid + "/task/" + pid + "/syscall";
  for (;;) {
    std::ifstream in(path);
    std::string first;
    if (!(in >> first)) break;
    // A number is the call it waits in; "running" (or -1) is working.
    const long call = first == "running" ? -1 : std::strtol(first.c_str(), nullptr, 10);
    std::fprintf(out, "%lld %ld\n", nowUs(), call);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  std::fclose(out);
  return 0;
}

// ----------------------------------------------------------------- analyze

struct Played {
  int number = 0;
  long long at = 0;  // us
};

// Each block arrives a little after its last sample passed the sink; the
// block that arrived soonest pins the timeline down best. Near it, that is:
// a recorder that fell behind and lost samples shifts the timeline after.
constexpr double kPinWindowUs = 1e6;

struct Recording {
  std::vector<float> samples;
  std::vector<std::pair<double, double>> blocks;  // arrival, when its first sample passed the sink
  double startUs = 0;                             // when sample 0 passed the sink, by the soonest block

  double startNear(double us) const {
    double start = 1e300;
    for (const auto& [arrived, passed] : blocks)
      if (std::fabs(arrived - us) < kPinWindowUs) start = std::min(start, passed);
    return start > 1e299 ? startUs : start;
  }
  long long index(double us) const { return std::llround((us - startNear(us)) / kUsPerSample); }
  double time(long long index) const {
    const double offset = static_cast<double>(index) * kUsPerSample;
    return startNear(startUs + offset) + offset;
  }
};

std::vector<Played> readLog(const std::string& file) {
  std::vector<Played> played;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    const size_t at = line.find("zorrin.sound: play ");
    if (at == std::string::npos) continue;
    Played p;
    int loop = 0;
    if (std::sscanf(line.c_str() + at, "zorrin.sound: play %d loop %d at %lld us", &p.number, &loop, &p.at) == 3)
      played.push_back(p);
  }
  return played;
}

std::optional<Recording> readRecording(const std::string& prefix) {
  std::ifstream raw(prefix + ".raw", std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(raw)), std::istreambuf_iterator<char>());
  Recording r;
  r.samples.resize(bytes.size() / 2);
  for (size_t i = 0; i < r.samples.size(); ++i) {
    int16_t s = 0;
    std::memcpy(&s, bytes.data() + 2 * i, 2);
    r.samples[i] = static_cast<float>(s) / 32768.0f;
  }
  std::ifstream times(prefix + ".times");
  long long count = 0, at = 0;
  double start = 1e300;
  while (times >> count >> at) {
    const double passed = static_cast<double>(at) - static_cast<double>(count) * kUsPerSample;
    r.blocks.emplace_back(static_cast<double>(at), passed);
    start = std::min(start, passed);
  }
  if (r.samples.empty() || start > 1e299) return std::nullopt;
  r.startUs = start;
  return r;
}

// A sound's samples as the sink would carry them: mono, at the recording's rate.
std::vector<float> clipAtRecordingRate(int number) {
  QFile file(QStringLiteral(":/sounds/%1.wav").arg(number));
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = file.readAll();
  const auto clip = tk::qt::parseWave(std::vector<uint8_t>(bytes.begin(), bytes.end()));
  if (!clip) return {};
  const QAudioFormat& f = clip->format;
  const int channels = f.channelCount();
  const int frames = static_cast<int>(clip->samples.size() / f.bytesPerFrame());
  std::vector<float> mono(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i) {
    float sum = 0;
    for (int c = 0; c < channels; ++c)
      sum += f.normalizedSampleValue(clip->samples.constData() + i * f.bytesPerFrame() + c * f.bytesPerSample());
    mono[static_cast<size_t>(i)] = sum / static_cast<float>(channels);
  }
  const double step = static_cast<double>(f.sampleRate()) / kRate;
  std::vector<float> out(static_cast<size_t>(frames / step));
  for (size_t j = 0; j < out.size(); ++j) {
    const double x = static_cast<double>(j) * step;
    const size_t i = static_cast<size_t>(x);
    const double w = x - static_cast<double>(i);
    const float next = i + 1 < mono.size() ? mono[i + 1] : mono[i];
    out[j] = static_cast<float>((1 - w) * mono[i] + w * next);
  }
  return out;
}

double rms(const float* x, int n) {
  double sum = 0;
  for (int i = 0; i < n; ++i) sum += double(x[i]) * x[i];
  return std::sqrt(sum / n);
}

double correlation(const float* a, const float* b, int n) {
  double ab = 0, aa = 0, bb = 0;
  for (int i = 0; i < n; ++i) {
    ab += double(a[i]) * b[i];
    aa += double(a[i]) * a[i];
    bb += double(b[i]) * b[i];
  }
  return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0;
}

constexpr double kSilent = 0.01;

struct Heard {
  bool heard = false;
  double latencyMs = 0;  // play to the clip's first non-silent sample at the sink
  double heardMs = 0;    // how much of the clip followed from there, unbroken
  double clipMs = 0;
};

// Where the clip's samples from `head` on begin in [from, to) of the
// recording; nothing when they are not there.
std::optional<long long> locate(const Recording& rec, const std::vector<float>& clip, size_t head, long long from,
                                long long to) {
  const float* start = clip.data() + head;
  const double startRms = rms(start, kBlock);
  for (long long at = from; at < to; ++at) {
    const float* x = rec.samples.data() + at;
    // The clip's start is not silent, so neither is the place it starts at.
    if (std::fabs(x[0]) < kSilent / 2 && std::fabs(x[1]) < kSilent / 2) continue;
    const double level = rms(x, kBlock) / startRms;
    if (level < 0.3 || level > 3) continue;
    // The first place that matches, refined to the best match nearby.
    if (correlation(x, start, kBlock) < kMatch) continue;
    long long best = at;
    double bestScore = correlation(x, start, kBlock);
    for (long long near = at + 1; near < std::min(to, at + kBlock / 4); ++near) {
      const double score = correlation(rec.samples.data() + near, start, kBlock);
      if (score > bestScore) bestScore = score, best = near;
    }
    return best;
  }
  return std::nullopt;
}

// Looks for the clip's start in [from, to) of the recording and follows it
// block by block from there.
Heard find(const Recording& rec, const std::vector<float>& clip, long long from, long long to, double playedUs) {
  Heard h;
  h.clipMs = static_cast<double>(clip.size()) * kUsPerSample / 1000;
  size_t first = 0;
  while (first < clip.size() && std::fabs(clip[first]) < kSilent) ++first;
  const long long size = static_cast<long long>(rec.samples.size());
  from = std::max(from, 0LL);
  to = std::min(to, size - kBlock);
  // A software server may lose the first milliseconds of a stream to its
  // monitor when it rewinds to mix the stream in at once (plain players show
  // it too): a sharp click is then found a little way into it, its lateness
  // still counted to where its start would have been.
  std::optional<long long> best;
  size_t head = first;
  while (head + kBlock <= clip.size()) {
    best = locate(rec, clip, head, from, to);
    if (best || head >= first + kMaxLostHead) break;
    head += kRate / 2000;  // half a millisecond on
  }
  if (!best) return h;
  h.heard = true;
  h.latencyMs = (rec.time(*best) - static_cast<double>(head - first) * kUsPerSample - playedUs) / 1000;
  long long matched = 0;
  int misses = 0;  // in a row: one alone is a steep edge falling between blocks
  for (size_t c = head; c + kBlock <= clip.size(); c += kBlock) {
    const long long at = *best + static_cast<long long>(c - head);
    if (at + kBlock > size) break;
    const float* x = rec.samples.data() + at;
    const float* y = clip.data() + c;
    // Followed by its loudness: the resamplers differ too much in the high
    // partials to follow the waveform itself for long.
    const double heard = rms(x, kBlock), meant = rms(y, kBlock);
    const bool miss = std::fabs(heard - meant) > std::max(meant / 2, 2 * kSilent);
    misses = miss ? misses + 1 : 0;
    if (misses == 2) break;
    if (!miss) matched = static_cast<long long>(c - head) + kBlock;
  }
  h.heardMs = static_cast<double>(matched + static_cast<long long>(first)) * kUsPerSample / 1000;
  return h;
}

// What the game's thread did in the 50 ms after a sound was started.
const char* guiState(const std::vector<std::pair<long long, long>>& watch, long long at) {
  int sleeping = 0, waiting = 0, all = 0;
  for (const auto& [when, call] : watch) {
    if (when < at || when > at + 50000) continue;
    ++all;
    if (call == 35 || call == 230) ++sleeping;               // nanosleep, clock_nanosleep
    if (call == 7 || call == 271 || call == 232) ++waiting;  // poll, ppoll, epoll_wait: the event loop
  }
  if (all == 0) return "unknown";
  if (sleeping * 2 >= all) return "sleeping";
  if (waiting * 2 >= all) return "idle";
  return "busy";
}

double percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  const double at = p * static_cast<double>(v.size() - 1);
  const size_t below = static_cast<size_t>(at);
  const size_t above = std::min(below + 1, v.size() - 1);
  return v[below] + (at - static_cast<double>(below)) * (v[above] - v[below]);
}

long long readStamp(const std::string& file) {
  std::ifstream in(file);
  long long us = 0;
  return in >> us ? us : 0;
}

// What was heard of a run's plays, added up over runs.
struct Tally {
  int heard = 0, expected = 0, cut = 0, dropouts = 0;
  std::vector<double> latencies;
  void add(const Tally& o) {
    heard += o.heard, expected += o.expected, cut += o.cut, dropouts += o.dropouts;
    latencies.insert(latencies.end(), o.latencies.begin(), o.latencies.end());
  }
  void print(const char* label) const {
    std::printf("  %-26s heard %d of %d", label, heard, expected);
    if (cut) std::printf(" (and %d cut off at once, not counted)", cut);
    if (!latencies.empty())
      std::printf(", latency median %.1f ms, 95th percentile %.1f ms, best %.1f ms, worst %.1f ms",
                  percentile(latencies, 0.5), percentile(latencies, 0.95),
                  *std::min_element(latencies.begin(), latencies.end()),
                  *std::max_element(latencies.begin(), latencies.end()));
    std::printf(", dropouts %d\n", dropouts);
  }
};

constexpr double kDropoutMs = 50;  // more missing from a sound than two blocks and a margin

int analyze(const std::vector<std::string>& runs) {
  std::map<int, std::vector<float>> clips;
  std::map<std::string, Tally> byState;
  Tally afterOutage;
  int outagePlays = 0, crashes = 0;
  std::vector<double> firstHeardAfterOutage;
  for (const std::string& dir : runs) {
    const auto played = readLog(dir + "/log");
    // The monitor is recorded again after the server came back.
    std::vector<Recording> recordings;
    for (const char* prefix : {"/rec", "/rec2"})
      if (auto r = readRecording(dir + prefix)) recordings.push_back(std::move(*r));
    const long long gone = readStamp(dir + "/server-gone"), back = readStamp(dir + "/server-back");
    const long long stopped = readStamp(dir + "/game-stopped");
    const bool crashed = std::ifstream(dir + "/crashed").good();
    crashes += crashed;
    std::vector<std::pair<long long, long>> watch;
    std::ifstream w(dir + "/watch");
    long long when = 0;
    long call = 0;
    while (w >> when >> call) watch.emplace_back(when, call);
    std::printf("%s: %zu sounds played%s\n", dir.c_str(), played.size(), crashed ? ", CRASHED" : "");
    if (recordings.empty() || played.empty()) continue;
    // heard: yes, NO, or cut (the next sound came within 10 ms); late: from
    // play to its first non-silent sample at the sink; heard/long: how much
    // of it followed unbroken, in whole 20 ms blocks, of its length.
    std::printf("  %5s %9s %-9s %-5s %9s %15s\n", "sound", "at ms", "thread", "heard", "late ms", "heard/long ms");
    bool heardSinceBack = false;
    for (size_t i = 0; i < played.size(); ++i) {
      const Played& p = played[i];
      const double at = static_cast<double>(p.at);
      const Recording* rec = nullptr;
      for (const Recording& r : recordings)
        if (at - 5000 >= r.startUs && at + 1e6 <= r.time(static_cast<long long>(r.samples.size()))) rec = &r;
      if (!rec || (gone && p.at >= gone - 1000000 && p.at < back)) {
        ++outagePlays;  // no server to hear it, or no recording of it
        continue;
      }
      if (!clips.count(p.number)) clips[p.number] = clipAtRecordingRate(p.number);
      // A sound can start no later than the next one cuts it off, and not
      // before it was started.
      const long long from = rec->index(at - 5000);
      long long to = rec->index(at + 1e6);
      // ms until the next sound, the server's going, the game's end or the
      // recording's
      const double recordedUntil = rec->time(static_cast<long long>(rec->samples.size()));
      double room = (recordedUntil - at) / 1000;
      for (long long end : {gone, stopped})
        if (end > p.at) room = std::min(room, static_cast<double>(end - p.at) / 1000);
      if (i + 1 < played.size()) {
        const double cut = static_cast<double>(played[i + 1].at) + (played[i + 1].number == p.number ? 0 : 30000);
        to = std::min(to, rec->index(cut));
        room = std::min(room, static_cast<double>(played[i + 1].at - p.at) / 1000);
      }
      const Heard h = find(*rec, clips[p.number], from, to, at);
      const char* state = guiState(watch, p.at);
      // Cut off by the next sound before any device could have played it.
      const bool cutAtOnce = !h.heard && i + 1 < played.size() && played[i + 1].at - p.at < 10000;
      const bool dropout = h.heard && h.heardMs < std::min(h.clipMs, room - h.latencyMs) - kDropoutMs;
      std::printf("  %5d %9.0f %-9s %-5s", p.number, static_cast<double>(p.at - played[0].at) / 1000, state,
                  h.heard     ? (dropout ? "BROKE" : "yes")
                  : cutAtOnce ? "cut"
                              : "NO");
      if (h.heard)
        std::printf(" %9.1f %7.0f/%-7.0f\n", h.latencyMs, h.heardMs, h.clipMs);
      else
        std::printf(" %9s %7s/%-7.0f\n", "-", "-", h.clipMs);
      Tally one;
      if (cutAtOnce) {
        one.cut = 1;
      } else {
        one.expected = 1;
        if (h.heard) one.heard = 1, one.latencies.push_back(h.latencyMs);
        one.dropouts = dropout;
      }
      byState[state].add(one);
      if (back && p.at >= back) {
        afterOutage.add(one);
        if (h.heard && !heardSinceBack) firstHeardAfterOutage.push_back(static_cast<double>(p.at - back) / 1e6);
        heardSinceBack = heardSinceBack || h.heard;
      }
    }
  }
  std::printf("summary (latency from play to the first non-silent sample at the sink):\n");
  Tally all;
  for (const auto& [state, tally] : byState) {
    tally.print(("thread " + state).c_str());
    all.add(tally);
  }
  all.print("all");
  if (outagePlays) std::printf("  %d played while the server was away or unrecorded, not counted\n", outagePlays);
  if (afterOutage.expected) {
    afterOutage.print("after the server came back");
    std::printf("  first sound heard after it came back:");
    for (double s : firstHeardAfterOutage) std::printf(" %.1f s", s);
    if (firstHeardAfterOutage.empty()) std::printf(" none");
    std::printf("\n");
  }
  std::printf("  crashes %d of %zu runs\n", crashes, runs.size());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "record" && argc == 3) return record(argv[2]);
  if (mode == "watch" && argc == 4) return watch(argv[2], argv[3]);
  if (mode == "analyze" && argc >= 3) {
    QCoreApplication app(argc, argv);
    zorrinInitResources();
    return analyze(std::vector<std::string>(argv + 2, argv + argc));
  }
  std::fprintf(stderr, "usage: %s record PREFIX | watch PID FILE | analyze RUNDIR...\n", argv[0]);
  return 2;
}
