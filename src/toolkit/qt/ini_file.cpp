#include "toolkit/qt/ini_file.h"

#include <algorithm>
#include <array>
#include <span>

namespace tk::qt {

namespace {

constexpr QByteArrayView kByteOrderMark = "\xEF\xBB\xBF";
// Near enough that a reader resuming at one has little to read again, far
// enough apart that they cost nothing beside the file.
constexpr qsizetype kBytesPerCheckpoint = 4096;

bool isLineBreak(char byte) { return byte == '\n' || byte == '\r'; }

// QSettings reads bad bytes as U+FFFD and keeps a NUL, which it never writes.
bool readsAsWritten(QByteArrayView bytes) { return bytes.isValidUtf8() && !bytes.contains('\0'); }

// The header a group is read from. An empty name is "[]": "[General]" is the
// root, and a section of that name is "[%General]".
QByteArray headerOf(const QString& group) {
  if (group.isEmpty()) return "[General]";
  const QByteArray name = ini::escapedKey(group.chopped(1));
  return (name.compare("general", Qt::CaseInsensitive) == 0 ? "[%" : "[") + name + ']';
}

// A hash of a key's characters, the same whether taken of the key or of
// its bytes in the file when these are the characters themselves.
template <typename Units>
size_t hashOf(Units units) {
  size_t hash = 14695981039346656037ULL;
  for (const auto unit : units) hash = (hash ^ static_cast<char16_t>(unit)) * 1099511628211ULL;
  return hash;
}
size_t hashOf(QStringView key) { return hashOf(std::span(key.utf16(), static_cast<size_t>(key.size()))); }

// Its bytes are its characters.
bool isPlainKey(QByteArrayView bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](char byte) {
    return static_cast<unsigned char>(byte) < 0x80 && byte != '%' && byte != '\\';
  });
}

// Most keys are plain ASCII, hashed without making a string of them.
size_t keyHashOf(QByteArrayView bytes) {
  return isPlainKey(bytes) ? hashOf(std::span(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<size_t>(bytes.size())))
               : hashOf(QStringView(ini::unescapedKey(bytes)));
}

// The 32 bits a key's table slot keeps, all of the hash's bits mixed in.
uint32_t shortHash(size_t hash) {
  hash = (hash ^ (hash >> 33)) * 0xFF51AFD7ED558CCDULL;
  hash = (hash ^ (hash >> 33)) * 0xC4CEB9FE1A85EC53ULL;
  return static_cast<uint32_t>(hash ^ (hash >> 32));
}

// Where a hash's probe begins in a table of `size` slots, and goes on.
size_t firstSlot(uint32_t hash, size_t size) { return static_cast<size_t>((uint64_t{hash} * size) >> 32); }
size_t nextSlot(size_t at, size_t size) { return at + 1 == size ? 0 : at + 1; }

// Whether two keys as the file holds them are one: plain ones only when
// their bytes are the same.
bool sameKey(QByteArrayView a, QByteArrayView b) {
  if (a == b) return true;
  return (!isPlainKey(a) || !isPlainKey(b)) && ini::unescapedKey(a) == ini::unescapedKey(b);
}

}  // namespace

// ------------------------------------------------------------------ lines

bool IniLines::next(ini::Line& line) {
  if (!ini::readLine(bytes_, pos_, line)) return false;
  const QByteArrayView text = bytes_.sliced(line.start, line.length);
  header_ = text.startsWith('[');
  if (header_) group_ = groupOfHeader(text);
  return true;
}

QString IniLines::groupOfHeader(QByteArrayView text) {
  // Whatever else the header's line holds, QSettings skips without a word.
  const qsizetype close = text.indexOf(']');
  return groupNamed((close < 0 ? text.sliced(1) : text.sliced(1, close - 1)).trimmed());
}

QString IniLines::groupNamed(QByteArrayView name) {
  if (name.compare("general", Qt::CaseInsensitive) == 0) return {};
  if (name.compare("%general", Qt::CaseInsensitive) == 0) return QString::fromLatin1(name.sliced(1)) + u'/';
  return ini::unescapedKey(name) + u'/';
}

QString IniLines::keyOf(QByteArrayView bytes, const ini::Line& line) {
  return ini::unescapedKey(bytes.sliced(line.start, line.equals).trimmed());
}

// ------------------------------------------------------------------ reading

IniFile::IniFile(QByteArray bytes) : bytes_(std::move(bytes)) { parse(); }

QString IniFile::keyOf(const QString& group, const QString& key) {
  const QString name = ini::normalizedKey(key);
  if (name.isEmpty()) return {};
  const QString prefix = ini::normalizedKey(group);
  return prefix.isEmpty() ? name : prefix + u'/' + name;
}

// One pass over the whole file, as QSettings makes at its first read: the
// sections' places, and every line it would not read as written. The key
// lines are left for when their group is looked at.
void IniFile::parse() {
  firstLine_ = bytes_.startsWith(kByteOrderMark) ? kByteOrderMark.size() : 0;
  // A file read as written in whole is so line by line: lines part at ASCII.
  allReadAsWritten_ = readsAsWritten(QByteArrayView(bytes_).sliced(firstLine_));
  reserveSections();
  IniLines lines(bytes_, firstLine_);
  QString group;
  addBody(group, firstLine_);
  ini::Line line;
  for (qsizetype nextCheckpoint = 0;;) {
    if (lines.pos() >= nextCheckpoint) {
      checkpoints_.push_back({lines.pos(), lines.group()});
      nextCheckpoint = lines.pos() + kBytesPerCheckpoint;
    }
    if (!lines.next(line)) break;
    if (lines.isHeader()) {
      bodies_.back().end = static_cast<uint32_t>(line.start);
      group = lines.group();
      // The section's keys begin on the line after its header's.
      addBody(group, line.start + line.length);
    }
    lastLineEnd_ = line.start + line.length;
    lastLineRepaired_ = checkLine(line, lines.isHeader(), group);
  }
  bodies_.back().end = static_cast<uint32_t>(bytes_.size());
  linkGroupsForward();
}

// While the file is read, a group's slot holds its last section and each
// section links the one before it of its group.
void IniFile::addBody(const QString& group, qsizetype start) {
  Q_ASSERT(start < kNone);
  const auto at = static_cast<uint32_t>(bodies_.size());
  uint32_t& last = groupSlot(shortHash(hashOf(QStringView(group))), group);
  bodies_.push_back({static_cast<uint32_t>(start), static_cast<uint32_t>(start), last});
  last = at;
}

// The slot of a group, taken for it if it has none.
uint32_t& IniFile::groupSlot(uint32_t hash, const QString& group) {
  if ((groupCount_ + 1) * 4 > groups_.size() * 3) growGroups(2 * groupCount_);
  for (size_t at = firstSlot(hash, groups_.size());; at = nextSlot(at, groups_.size())) {
    GroupSlot& slot = groups_[at];
    if (slot.body == kNone) {
      ++groupCount_;
      slot.hash = hash;
      return slot.body;
    }
    if (slot.hash == hash && groupOf(slot.body) == group) return slot.body;
  }
}

// As many as the lines that begin with '[', nearly always the headers: a
// file of headers is not made to take twice their room as the lists grow.
void IniFile::reserveSections() {
  const QByteArrayView bytes(bytes_);
  size_t headers = 0;
  // '[' is rare elsewhere, so it is what is looked for.
  for (qsizetype at = bytes.indexOf('['); at >= 0; at = bytes.indexOf('[', at + 1))
    if (at == 0 || bytes[at - 1] == '\n') ++headers;
  bodies_.reserve(headers + 1);
  growGroups(headers + 1);
}

void IniFile::growGroups(size_t groups) {
  std::vector<GroupSlot> old(std::max<size_t>(16, groups * 4 / 3 + 1));
  old.swap(groups_);
  for (const GroupSlot& slot : old) {
    if (slot.body == kNone) continue;
    size_t at = firstSlot(slot.hash, groups_.size());
    while (groups_[at].body != kNone) at = nextSlot(at, groups_.size());
    groups_[at] = slot;
  }
}

// Turns each group's links around: its slot to its first section, and each
// section to the next.
void IniFile::linkGroupsForward() {
  for (GroupSlot& slot : groups_) {
    uint32_t forward = kNone;
    for (uint32_t at = slot.body; at != kNone;) {
      const uint32_t before = bodies_[at].next;
      bodies_[at].next = forward;
      forward = at;
      at = before;
    }
    slot.body = forward;
  }
}

uint32_t IniFile::firstBodyOf(const QString& group) const {
  const uint32_t hash = shortHash(hashOf(QStringView(group)));
  for (size_t at = firstSlot(hash, groups_.size()); groups_[at].body != kNone; at = nextSlot(at, groups_.size()))
    if (groups_[at].hash == hash && groupOf(groups_[at].body) == group) return groups_[at].body;
  return kNone;
}

// The group of a section, from its header: the one before it ends there.
QString IniFile::groupOf(uint32_t body) const {
  if (body == 0) return {};
  const ini::Line header = lineAt(bodies_[body - 1].end);
  return IniLines::groupOfHeader(QByteArrayView(bytes_).sliced(header.start, header.length));
}

const IniFile::Section* IniFile::sectionOf(const QString& group) const {
  const uint32_t first = firstBodyOf(group);
  if (first == kNone) return nullptr;
  const auto [found, added] = looked_.try_emplace(first);
  if (added) {
    found->second.first = first;
    parseSection(found->second);
  }
  return &found->second;
}

// Whether the line is to be written anew.
bool IniFile::checkLine(const ini::Line& line, bool header, const QString& group) {
  const QByteArrayView text = QByteArrayView(bytes_).sliced(line.start, line.length);
  bool repair = line.open || (!allReadAsWritten_ && !readsAsWritten(text));
  if (header) {
    const qsizetype close = text.indexOf(']');
    repair = repair || close < 0 || !text.sliced(close + 1).trimmed().isEmpty();
  } else {
    repair = repair || line.equals < 0;
  }
  if (repair) repairs_.push_back({line, group, header});
  return repair;
}

QStringList IniFile::groupsOf(const QString& key) {
  QStringList groups;
  for (qsizetype slash = key.lastIndexOf(u'/');; slash = key.lastIndexOf(u'/', slash - 1)) {
    groups.append(slash < 0 ? QString() : key.first(slash + 1));
    if (slash <= 0) return groups;
  }
}

// The line QSettings reads a key from: the first of its groups that holds it.
IniFile::Place IniFile::placeOf(const QString& key) const {
  for (const QString& group : groupsOf(key))
    if (Place place = placeIn(group, key); place.line) return place;
  return {};
}

IniFile::Place IniFile::placeIn(const QString& group, const QString& key) const {
  Place place{sectionOf(group), group, key.sliced(group.size()), std::nullopt};
  if (place.section) place.line = lastLineOf(*place.section, place.key);
  return place;
}

IniFile::KeyLines IniFile::linesOf(const QString& group, const QSet<QString>& keys) const {
  KeyLines lines;
  const uint32_t first = firstBodyOf(group);
  if (first == kNone || keys.isEmpty()) return lines;
  QSet<size_t> hashes;
  for (const QString& key : keys) hashes.insert(hashOf(QStringView(key)));
  forEachKeyLine(first, [&](uint32_t, const ini::Line& line) {
    if (!hashes.contains(keyHashOf(keyBytes(line)))) return;
    QString key = IniLines::keyOf(bytes_, line);
    if (keys.contains(key)) lines[std::move(key)].push_back(line);
  });
  return lines;
}

// The last line of a key within its group.
std::optional<ini::Line> IniFile::lastLineOf(const Section& section, const QString& key) const {
  const uint32_t hash = shortHash(hashOf(QStringView(key)));
  const std::vector<KeyLine>& table = section.keyLines;
  for (size_t at = firstSlot(hash, table.size()); table[at].start != kNone; at = nextSlot(at, table.size())) {
    if (table[at].hash != hash) continue;
    const ini::Line line = lineAt(table[at].start);
    if (IniLines::keyOf(bytes_, line) == key) return line;
  }
  return std::nullopt;
}

ini::Line IniFile::lineAt(uint32_t start) const {
  qsizetype pos = start;
  ini::Line line;
  ini::readLine(bytes_, pos, line);
  return line;
}

// The group's key lines in the order of the file, with the section of each.
template <typename Visit>
void IniFile::forEachKeyLine(uint32_t first, Visit visit) const {
  for (uint32_t body = first; body != kNone; body = bodies_[body].next) {
    const QByteArrayView lines = QByteArrayView(bytes_).first(bodies_[body].end);
    ini::Line line;
    for (qsizetype pos = bodies_[body].start; ini::readLine(lines, pos, line);)
      if (line.equals >= 0) visit(body, line);
  }
}

// The table holds a key once, its last line: a later line takes the slot.
// A large table is met at random, so each line's first slot is fetched some
// lines ahead of its turn, while the lines between are put in.
void IniFile::parseSection(Section& section) const {
  // Always a slot free, so that every probe ends.
  const size_t keys = distinctKeysAtMost(section.first);
  std::vector<KeyLine>& table = section.keyLines;
  table.assign(keys + keys / 4 + 1, KeyLine{});
  struct Pending {
    KeyLine line;
    QByteArrayView key;
    size_t at;
  };
  constexpr size_t kAhead = 16;
  std::array<Pending, kAhead> pending;
  size_t count = 0;
  uint32_t last = section.first;
  while (bodies_[last].next != kNone) last = bodies_[last].next;
  // A section's header ends where its lines begin; the first has none.
  qsizetype lastEnd = last == 0 ? qsizetype{-1} : qsizetype{bodies_[last].start};
  forEachKeyLine(section.first, [&](uint32_t body, const ini::Line& line) {
    Q_ASSERT(line.start < kNone);
    const QByteArrayView key = keyBytes(line);
    const uint32_t hash = shortHash(keyHashOf(key));
    const size_t at = firstSlot(hash, table.size());
    __builtin_prefetch(&table[at], 1);
    Pending& next = pending[count++ % kAhead];
    if (count > kAhead) indexLine(table, next.line, next.key, next.at);
    next = {{static_cast<uint32_t>(line.start), hash}, key, at};
    if (body == last) lastEnd = line.start + line.length;
  });
  for (size_t i = count > kAhead ? count - kAhead : 0; i < count; ++i) {
    const Pending& next = pending[i % kAhead];
    indexLine(table, next.line, next.key, next.at);
  }
  section.insertAt = lastEnd >= 0 ? afterLine(lastEnd) : bodies_[last].start;
}

// No more keys than key lines, nor more than there are keys of so few
// bytes: a group of many short lines of few keys ("=", "k=1") has a small table.
size_t IniFile::distinctKeysAtMost(uint32_t first) const {
  constexpr size_t kShort = 4;
  std::array<size_t, kShort> shortLines{};
  size_t longer = 0;
  forEachKeyLine(first, [&](uint32_t, const ini::Line& line) {
    const auto size = static_cast<size_t>(keyBytes(line).size());
    size < kShort ? ++shortLines[size] : ++longer;
  });
  size_t most = longer;
  for (size_t size = 0; size < kShort; ++size) most += std::min(shortLines[size], size_t{1} << (8 * size));
  return most;
}

void IniFile::indexLine(std::vector<KeyLine>& table, KeyLine line, QByteArrayView key, size_t at) const {
  for (;; at = nextSlot(at, table.size())) {
    KeyLine& slot = table[at];
    if (slot.start == kNone || (slot.hash == line.hash && sameKey(keyBytes(lineAt(slot.start)), key))) {
      slot = line;
      return;
    }
  }
}

// Past the line break that ends the file's line holding `pos`.
qsizetype IniFile::afterLine(qsizetype pos) const {
  const QByteArrayView bytes(bytes_);
  while (pos < bytes.size() && !isLineBreak(bytes[pos])) ++pos;
  if (pos < bytes.size()) pos += bytes.sliced(pos).startsWith("\r\n") ? 2 : 1;
  return pos;
}

QByteArrayView IniFile::keyBytes(const ini::Line& line) const {
  return QByteArrayView(bytes_).sliced(line.start, line.equals).trimmed();
}

QByteArrayView IniFile::valueBytes(const ini::Line& line) const {
  return QByteArrayView(bytes_).sliced(line.start + line.equals + 1, line.length - line.equals - 1);
}

std::optional<ini::Text> IniFile::text(const QString& key) const {
  const Place place = placeOf(ini::normalizedKey(key));
  if (!place.line) return std::nullopt;
  return textOf(*place.line);
}

ini::Text IniFile::textOf(const ini::Line& line) const { return ini::unescapedText(valueBytes(line)); }

std::optional<QVariant> IniFile::value(const QString& key) const {
  const std::optional<ini::Text> found = text(key);
  if (!found) return std::nullopt;
  return ini::valueOf(*found);
}

// ------------------------------------------------------------------ writing

QByteArray IniFile::withValues(const Values& values) const {
  std::map<qsizetype, Edit> edits = repairEdits();
  std::map<QString, QByteArray> newSections;
  for (const auto& [key, text] : values) addEdit(edits, key, text, newSections);
  QByteArray out;
  out.reserve(bytes_.size() + 1024);
  qsizetype done = 0;
  for (const auto& [order, edit] : edits) {
    out += QByteArrayView(bytes_).sliced(done, edit.start - done);
    out += edit.text;
    done = edit.end;
  }
  out += QByteArrayView(bytes_).sliced(done);
  // New sections as QSettings lays them out: a blank line before each.
  if (!newSections.empty() && !edits.contains(2 * bytes_.size())) out += closingBreak();
  for (const auto& [group, lines] : newSections) {
    if (out.size() > firstLine_) out += '\n';
    out += headerOf(group) + '\n' + lines;
  }
  return out;
}

// Keyed by where they start; an insertion comes before a line that starts
// where it goes (its key is one past the line's).
std::map<qsizetype, IniFile::Edit> IniFile::repairEdits() const {
  std::map<qsizetype, Edit> edits;
  for (const Repair& repair : repairs_) {
    const ini::Line& line = repair.line;
    QByteArray text;
    if (repair.header) {
      text = headerOf(repair.group);
    } else if (line.equals >= 0) {
      text = ini::escapedKey(IniLines::keyOf(bytes_, line)) + '=' + ini::escapedText(textOf(line));
    }
    edits[2 * line.start + 1] = {line.start, line.start + line.length, text};
  }
  return edits;
}

void IniFile::addEdit(std::map<qsizetype, Edit>& edits, const QString& key, const QString& text,
                      std::map<QString, QByteArray>& newSections) const {
  const QByteArray value = ini::escapedValue(text);
  Place place = placeOf(key);
  // A key read from nowhere goes to its own group.
  if (!place.line) place = placeIn(key.first(key.lastIndexOf(u'/') + 1), key);
  const QByteArray line = ini::escapedKey(place.key) + '=' + value;
  if (!place.section) {
    newSections[place.group] += line + '\n';
    return;
  }
  if (!place.line) {
    const qsizetype at = place.section->insertAt;
    const QByteArray before = at == bytes_.size() ? closingBreak() : QByteArray();
    edits.try_emplace(2 * at, Edit{at, at, before}).first->second.text += line + '\n';
    return;
  }
  const ini::Line& old = *place.line;
  const auto repaired = edits.find(2 * old.start + 1);
  if (repaired == edits.end()) {
    edits[2 * old.start + 1] = {old.start + old.equals + 1, old.start + old.length, value};
  } else {
    // A line written anew (or a key set twice) takes the new value.
    repaired->second.text = repaired->second.start == old.start ? line : value;
  }
}

// What a line added at the file's end must follow so that it stands on a
// line of its own: a line break, or one more of the line break a last line
// ends in when an escape took that one into the line.
QByteArray IniFile::closingBreak() const {
  const bool lastLineAtEnd = lastLineEnd_ == bytes_.size();
  if (lastLineAtEnd && !lastLineRepaired_ && isLineBreak(bytes_.back())) return QByteArray(1, bytes_.back());
  if (bytes_.size() > firstLine_ && (lastLineAtEnd || !isLineBreak(bytes_.back()))) return "\n";
  return {};
}

// QSettings' own layout: a section for each first part of a key, [General]
// for the keys without one; a key without a first part ("/k", an empty
// group's) keeps its whole name under [General], so that it reads the same.
QByteArray IniFile::freshWithValues(const Values& values) const {
  struct Entry {
    std::optional<ini::Line> line;
    QByteArray text;  // when set by `values`
  };
  std::map<QString, std::map<QString, Entry>> layout;
  const auto entryOf = [&](const QString& fullKey) -> Entry& {
    const qsizetype slash = fullKey.indexOf(u'/');
    if (slash <= 0) return layout[QString()][fullKey];
    return layout[fullKey.first(slash)][fullKey.sliced(slash + 1)];
  };
  // By name, as a later group's key takes the place of an earlier one's.
  std::vector<std::pair<QString, uint32_t>> groups;
  groups.reserve(groupCount_);
  for (const GroupSlot& slot : groups_)
    if (slot.body != kNone) groups.emplace_back(groupOf(slot.body), slot.body);
  std::sort(groups.begin(), groups.end());
  for (const auto& [group, first] : groups) {
    Section section{first, {}, 0};
    parseSection(section);
    for (const KeyLine& slot : section.keyLines) {
      if (slot.start == kNone) continue;
      const ini::Line line = lineAt(slot.start);
      entryOf(group + IniLines::keyOf(bytes_, line)) = {line, {}};
    }
  }
  for (const auto& [key, text] : values) entryOf(key) = {std::nullopt, ini::escapedValue(text)};
  QByteArray out;
  for (const auto& [section, keys] : layout) {
    if (!out.isEmpty()) out += '\n';
    out += headerOf(section.isEmpty() ? section : section + u'/') + '\n';
    for (const auto& [key, entry] : keys) {
      out += ini::escapedKey(key) + '=';
      out += entry.line ? ini::escapedText(textOf(*entry.line)) : entry.text;
      out += '\n';
    }
  }
  return out;
}

}  // namespace tk::qt
