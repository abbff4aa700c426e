#include "toolkit/qt/save_proof.h"

#include <QSet>
#include <algorithm>
#include <cstring>
#include <deque>
#include <limits>
#include <optional>
#include <vector>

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

// What the walk found: the lines that stand in one file only, and where
// each line of the old file that stands in both is in the new.
struct Changes {
  QSet<QString> keys;  // the full keys the changed lines set
  // The new file's changed key lines, by their group and key joined.
  QHash<QString, std::vector<WalkedLine>> newLines;
  QSet<qsizetype> oldLines;  // where the old file's changed lines begin
  // From an old position on, how far the lines in both moved.
  std::vector<std::pair<qsizetype, qsizetype>> moves;

  void moved(qsizetype oldPos, qsizetype newPos) {
    if (moves.empty() || moves.back().second != newPos - oldPos) moves.emplace_back(oldPos, newPos - oldPos);
  }
  qsizetype newPosition(qsizetype oldPos) const {
    const auto after = std::upper_bound(moves.begin(), moves.end(), std::pair(oldPos, kMostBytes));
    return after == moves.begin() ? oldPos : oldPos + (after - 1)->second;
  }
  static constexpr qsizetype kMostBytes = std::numeric_limits<qsizetype>::max();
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
  void passChanged(size_t count, Changes& changes, bool isNew) {
    for (size_t i = 0; i < count && ahead(0); ++i) {
      const WalkedLine& passed = window_.front();
      if (!isNew) changes.oldLines.insert(passed.line.start);
      if (!passed.header && passed.line.equals >= 0) {
        const QString key = passed.group + IniLines::keyOf(file_.bytes(), passed.line);
        changes.keys.insert(ini::normalizedKey(key));
        if (isNew) changes.newLines[key].push_back(passed);
      }
      window_.pop_front();
    }
  }
  void passSame() { window_.pop_front(); }
  bool caughtUp() const { return window_.empty(); }
  qsizetype pos() const { return lines_.pos(); }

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

Changes changesBetween(const IniFile& old, const IniFile& now) {
  Walk before(old), after(now);
  Changes changes;
  while (true) {
    if (before.caughtUp() && after.caughtUp()) {
      changes.moved(before.pos(), after.pos());
      before.skipSameBytes(after);
    }
    const WalkedLine* mine = before.ahead(0);
    const WalkedLine* theirs = after.ahead(0);
    if (!mine && !theirs) break;
    if (mine && theirs && before.same(*mine, after, *theirs)) {
      changes.moved(mine->line.start, theirs->line.start);
      before.passSame();
      after.passSame();
      continue;
    }
    const auto meeting = nextMeeting(before, after);
    before.passChanged(meeting ? meeting->first : SIZE_MAX, changes, false);
    after.passChanged(meeting ? meeting->second : SIZE_MAX, changes, true);
  }
  return changes;
}

// The old file's lines of the keys to be checked, by group: one pass over
// each group that may hold one of them.
QHash<QString, IniFile::KeyLines> oldLinesOf(const IniFile& before, const QSet<QString>& keys) {
  QHash<QString, QSet<QString>> wanted;
  for (const QString& key : keys)
    for (const QString& group : IniFile::groupsOf(key)) wanted[group].insert(key.sliced(group.size()));
  QHash<QString, IniFile::KeyLines> lines;
  for (auto each = wanted.cbegin(); each != wanted.cend(); ++each)
    lines.insert(each.key(), before.linesOf(each.key(), each.value()));
  return lines;
}

// What the new file reads for a key, as IniFile::text() finds it: the last
// line of the key in the group of the longest name that holds it. Its
// lines are those of the old file that stand in both, where they moved to,
// and its own changed lines; so no section of the new file is read, however
// large, for the few keys a save changes.
std::optional<ini::Text> textAfter(const IniFile& before, const IniFile& after, const Changes& changes,
                                   const QHash<QString, IniFile::KeyLines>& oldLines, const QString& key) {
  const auto changedLines = changes.newLines.constFind(key);
  for (const QString& group : IniFile::groupsOf(key)) {
    qsizetype lastPos = -1;
    ini::Text text;
    for (const ini::Line& line : oldLines.value(group).value(key.sliced(group.size()))) {
      const qsizetype pos = changes.newPosition(line.start);
      if (!changes.oldLines.contains(line.start) && pos > lastPos) lastPos = pos, text = before.textOf(line);
    }
    if (changedLines != changes.newLines.cend())
      for (const WalkedLine& changed : *changedLines)
        if (changed.group == group && changed.line.start > lastPos)
          lastPos = changed.line.start, text = after.textOf(changed.line);
    if (lastPos >= 0) return text;
  }
  return std::nullopt;
}

}  // namespace

bool saveReadsBack(const IniFile& before, const IniFile& after, const IniFile::Values& values) {
  if (!after.clean()) return false;
  const Changes changes = changesBetween(before, after);
  QHash<QString, QString> written;
  for (const auto& [key, text] : values) written.insert(ini::normalizedKey(key), text);
  QSet<QString> checked = changes.keys;
  for (auto each = written.cbegin(); each != written.cend(); ++each) checked.insert(each.key());
  const QHash<QString, IniFile::KeyLines> oldLines = oldLinesOf(before, checked);
  for (auto each = written.cbegin(); each != written.cend(); ++each) {
    const std::optional<ini::Text> text = textAfter(before, after, changes, oldLines, each.key());
    if (!text || ini::valueOf(*text) != QVariant(each.value())) return false;
  }
  return std::all_of(changes.keys.begin(), changes.keys.end(), [&](const QString& key) {
    return written.contains(key) || textAfter(before, after, changes, oldLines, key) == before.text(key);
  });
}

}  // namespace tk::qt
