#include "toolkit/qt/save_proof.h"

#include <QSet>
#include <algorithm>
#include <cstring>
#include <deque>

namespace tk::qt {

namespace {

// How far the walk looks ahead in each file for the two to meet again after
// lines that differ: a save changes a few lines in a place. Past it, every
// line left is taken as changed, which costs time, never correctness.
constexpr size_t kLookahead = 16;

qsizetype commonPrefix(QByteArrayView a, QByteArrayView b) {
  const qsizetype size = std::min(a.size(), b.size());
  constexpr qsizetype kChunk = 4096;
  qsizetype at = 0;
  while (at + kChunk <= size && std::memcmp(a.data() + at, b.data() + at, kChunk) == 0) at += kChunk;
  while (at < size && a[at] == b[at]) ++at;
  return at;
}

struct WalkedLine {
  ini::Line line;
  QString group;
  bool header;
};

// One file's lines, read as they are first asked for.
class Walk {
 public:
  explicit Walk(const IniFile& file) : file_(file), lines_(file.bytes(), file.firstLine()) {}

  // The i-th line ahead; none past the file's end.
  const WalkedLine* ahead(size_t i) {
    ini::Line line;
    while (window_.size() <= i && lines_.next(line)) window_.push_back({line, lines_.group(), lines_.isHeader()});
    return i < window_.size() ? &window_[i] : nullptr;
  }

  bool same(const WalkedLine& mine, Walk& other, const WalkedLine& theirs) const {
    return textOf(mine) == other.textOf(theirs) && mine.group == theirs.group;
  }

  // Passes `count` lines (all that are left for SIZE_MAX), each as changed:
  // the full key each sets is to be read.
  void passChanged(size_t count, QSet<QString>& keys) {
    for (size_t i = 0; i < count && ahead(0); ++i) {
      const WalkedLine& passed = window_.front();
      if (!passed.header && passed.line.equals >= 0)
        keys.insert(ini::normalizedKey(passed.group + IniLines::keyOf(file_.bytes(), passed.line)));
      window_.pop_front();
    }
  }
  void passSame() { window_.pop_front(); }
  bool caughtUp() const { return window_.empty(); }

  // Both walks at the same place in equal bytes: on to the last checkpoint
  // of this file before the bytes differ. Each line up to it reads the same
  // in both, as no line's reading looks past where the next begins.
  void skipSameBytes(Walk& other) {
    const QByteArrayView mine = QByteArrayView(file_.bytes()).sliced(lines_.pos());
    const QByteArrayView theirs = QByteArrayView(other.file_.bytes()).sliced(other.lines_.pos());
    const qsizetype differAt = lines_.pos() + commonPrefix(mine, theirs);
    const auto& checkpoints = file_.checkpoints();
    auto last = std::lower_bound(checkpoints.begin(), checkpoints.end(), differAt,
                                 [](const IniFile::Checkpoint& c, qsizetype pos) { return c.pos < pos; });
    if (last == checkpoints.begin() || (--last)->pos <= lines_.pos()) return;
    other.lines_.moveTo(other.lines_.pos() + (last->pos - lines_.pos()), last->group);
    lines_.moveTo(last->pos, last->group);
  }

 private:
  QByteArrayView textOf(const WalkedLine& walked) const {
    return QByteArrayView(file_.bytes()).sliced(walked.line.start, walked.line.length);
  }

  const IniFile& file_;
  IniLines lines_;
  std::deque<WalkedLine> window_;
};

// Where the two walks meet again: the nearest pair of equal lines ahead.
std::optional<std::pair<size_t, size_t>> nextMeeting(Walk& before, Walk& after) {
  for (size_t distance = 1; distance <= 2 * kLookahead; ++distance) {
    for (size_t i = distance > kLookahead ? distance - kLookahead : 0; i <= std::min(distance, kLookahead); ++i) {
      const WalkedLine* mine = before.ahead(i);
      const WalkedLine* theirs = after.ahead(distance - i);
      if (mine && theirs && before.same(*mine, after, *theirs)) return std::pair(i, distance - i);
    }
  }
  return std::nullopt;
}

// The full keys of the lines that stand in one file only.
QSet<QString> changedKeys(const IniFile& old, const IniFile& now) {
  Walk before(old), after(now);
  QSet<QString> keys;
  while (true) {
    if (before.caughtUp() && after.caughtUp()) before.skipSameBytes(after);
    const WalkedLine* mine = before.ahead(0);
    const WalkedLine* theirs = after.ahead(0);
    if (!mine && !theirs) break;
    if (mine && theirs && before.same(*mine, after, *theirs)) {
      before.passSame();
      after.passSame();
      continue;
    }
    const auto meeting = nextMeeting(before, after);
    before.passChanged(meeting ? meeting->first : SIZE_MAX, keys);
    after.passChanged(meeting ? meeting->second : SIZE_MAX, keys);
  }
  return keys;
}

}  // namespace

bool saveReadsBack(const IniFile& before, const IniFile& after, const IniFile::Values& values) {
  if (!after.clean()) return false;
  QHash<QString, QString> written;
  for (const auto& [key, text] : values) written.insert(key, text);
  for (auto each = written.cbegin(); each != written.cend(); ++each)
    if (after.value(each.key()) != QVariant(each.value())) return false;
  const QSet<QString> changed = changedKeys(before, after);
  return std::all_of(changed.begin(), changed.end(), [&](const QString& key) {
    return written.contains(key) || after.text(key) == before.text(key);
  });
}

}  // namespace tk::qt
