#include "toolkit/qt/ini_file.h"

namespace tk::qt {

namespace {

constexpr QByteArrayView kByteOrderMark = "\xEF\xBB\xBF";

bool isLineBreak(char byte) { return byte == '\n' || byte == '\r'; }

// QSettings reads bad bytes as U+FFFD and keeps a NUL, which it never writes.
bool readsAsWritten(QByteArrayView bytes) { return bytes.isValidUtf8() && !bytes.contains('\0'); }

// A header's name as QSettings takes it: [General] is the root, and
// [%General] the section of that name.
QString sectionNamed(QByteArrayView name) {
  if (name.compare("general", Qt::CaseInsensitive) == 0) return {};
  if (name.compare("%general", Qt::CaseInsensitive) == 0) return QString::fromLatin1(name.sliced(1)) + u'/';
  return ini::unescapedKey(name) + u'/';
}

}  // namespace

IniFile::IniFile(QByteArray bytes) : bytes_(std::move(bytes)) { parse(); }

QString IniFile::keyOf(const QString& group, const QString& key) {
  const QString name = ini::normalizedKey(key);
  if (name.isEmpty()) return {};
  const QString prefix = ini::normalizedKey(group);
  return prefix.isEmpty() ? name : prefix + u'/' + name;
}

// One pass over the whole file, as QSettings makes at its first read: the
// sections' places, and every line it would not read as written.
void IniFile::parse() {
  qsizetype pos = bytes_.startsWith(kByteOrderMark) ? kByteOrderMark.size() : 0;
  QString section;
  Body body{-1, pos, pos};
  ini::Line line;
  while (ini::readLine(bytes_, pos, line)) {
    takeLine(line, section, body);
    body.end = pos;
    endsOpen_ = line.open;
  }
  body.end = bytes_.size();
  addBody(section, body);
}

void IniFile::takeLine(const ini::Line& line, QString& section, Body& body) {
  const QByteArrayView text = QByteArrayView(bytes_).sliced(line.start, line.length);
  if (!text.startsWith('[')) return checkKeyLine(line, section);
  body.end = line.start;
  addBody(section, body);
  // The section's keys begin on the line after its header's: whatever else
  // the header's line holds, QSettings skips without a word.
  const qsizetype close = text.indexOf(']');
  section = sectionNamed((close < 0 ? text.sliced(1) : text.sliced(1, close - 1)).trimmed());
  const qsizetype lineEnd = line.start + line.length;
  body = {lineEnd, lineEnd, 0};
  const bool restDropped = close >= 0 && !text.sliced(close + 1).trimmed().isEmpty();
  if (close < 0 || restDropped || line.open || !readsAsWritten(text))
    repairs_.push_back({{line.start, line.length, -1, false}, section, true});
}

void IniFile::checkKeyLine(const ini::Line& line, const QString& section) {
  const QByteArrayView text = QByteArrayView(bytes_).sliced(line.start, line.length);
  if (line.equals < 0 || line.open || !readsAsWritten(text)) repairs_.push_back({line, section, false});
}

void IniFile::addBody(const QString& section, const Body& body) { sections_[section].bodies.push_back(body); }

// The section a fresh QSettings looks in for a key: the root for a key
// without '/', else the last section by name up to the key, if the key
// begins with its name.
IniFile::Place IniFile::placeOf(const QString& key) const {
  auto found = sections_.end();
  if (!key.contains(u'/')) {
    found = sections_.find(QString());
  } else if (auto after = sections_.upper_bound(key); after != sections_.begin()) {
    --after;
    if (!after->first.isEmpty() && key.startsWith(after->first)) found = after;
  }
  if (found == sections_.end()) return {};
  const Section& section = found->second;
  parseSection(section);
  Place place{&section, key.sliced(found->first.size()), nullptr};
  const qsizetype at = section.index.value(place.key, -1);
  if (at >= 0) place.line = &section.lines[static_cast<size_t>(at)];
  return place;
}

void IniFile::parseSection(const Section& section) const {
  if (section.parsed) return;
  section.parsed = true;
  for (const Body& body : section.bodies) {
    section.insertAt = body.header >= 0 ? afterLine(body.header) : body.start;
    const QByteArrayView lines = QByteArrayView(bytes_).first(body.end);
    ini::Line line;
    for (qsizetype pos = body.start; ini::readLine(lines, pos, line);) {
      if (line.equals < 0) continue;
      section.index.insert(ini::unescapedKey(keyBytes(line)), static_cast<qsizetype>(section.lines.size()));
      section.lines.push_back(line);
      section.insertAt = afterLine(line.start + line.length);
    }
  }
}

// Past the line break that ends the file's line holding `pos`.
qsizetype IniFile::afterLine(qsizetype pos) const {
  while (pos < bytes_.size() && !isLineBreak(bytes_[pos])) ++pos;
  if (pos < bytes_.size()) pos += bytes_.sliced(pos).startsWith("\r\n") ? 2 : 1;
  return pos;
}

QByteArrayView IniFile::keyBytes(const ini::Line& line) const {
  return QByteArrayView(bytes_).sliced(line.start, line.equals).trimmed();
}

QByteArrayView IniFile::valueBytes(const ini::Line& line) const {
  return QByteArrayView(bytes_).sliced(line.start + line.equals + 1, line.length - line.equals - 1);
}

std::optional<QVariant> IniFile::value(const QString& key) const {
  const Place place = placeOf(key);
  if (!place.line) return std::nullopt;
  return ini::unescapedValue(valueBytes(*place.line));
}

// ------------------------------------------------------------------ writing

bool IniFile::writeTo(QIODevice& out, const Values& values) const {
  std::map<qsizetype, Edit> edits = repairEdits();
  std::map<QString, QByteArray> newSections;
  for (const auto& [key, text] : values) addEdit(edits, key, text, newSections);
  bool written = true;
  char last = '\n';
  qint64 total = 0;
  const auto write = [&](QByteArrayView bytes) {
    written = written && out.write(bytes.data(), bytes.size()) == bytes.size();
    if (!bytes.isEmpty()) last = bytes.back();
    total += bytes.size();
  };
  qsizetype done = 0;
  for (const auto& [order, edit] : edits) {
    write(QByteArrayView(bytes_).sliced(done, edit.start - done));
    write(edit.text);
    done = edit.end;
  }
  write(QByteArrayView(bytes_).sliced(done));
  // New sections as QSettings lays them out: a blank line before each.
  for (const auto& [section, lines] : newSections) {
    if (!isLineBreak(last)) write("\n");
    if (total > 0) write("\n");
    write(headerOf(section) + '\n' + lines);
  }
  return written;
}

// Keyed by where they start; an insertion comes before a line that starts
// where it goes (its key is one past the line's).
std::map<qsizetype, IniFile::Edit> IniFile::repairEdits() const {
  std::map<qsizetype, Edit> edits;
  for (const Repair& repair : repairs_) {
    const ini::Line& line = repair.line;
    QByteArray text;
    if (repair.header) {
      text = headerOf(repair.section.chopped(repair.section.isEmpty() ? 0 : 1));
    } else if (line.equals >= 0) {
      text = ini::escapedKey(ini::unescapedKey(keyBytes(line))) + '=' +
             ini::escapedVariant(ini::unescapedValue(valueBytes(line)));
    }
    edits[2 * line.start + 1] = {line.start, line.start + line.length, text};
  }
  return edits;
}

void IniFile::addEdit(std::map<qsizetype, Edit>& edits, const QString& key, const QString& text,
                      std::map<QString, QByteArray>& newSections) const {
  const QByteArray value = ini::escapedValue(text);
  const Place place = placeOf(key);
  if (!place.section) {
    const qsizetype slash = key.lastIndexOf(u'/');
    newSections[slash < 0 ? QString() : key.first(slash)] += ini::escapedKey(key.sliced(slash + 1)) + '=' + value + '\n';
    return;
  }
  const QByteArray line = ini::escapedKey(place.key) + '=' + value;
  if (!place.line) {
    const qsizetype at = place.section->insertAt;
    Edit& insert = edits.try_emplace(2 * at, Edit{at, at, lineBreakBefore(at)}).first->second;
    insert.text += line + '\n';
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

// A line added at the file's end must begin on a line of its own.
QByteArray IniFile::lineBreakBefore(qsizetype pos) const {
  const bool cut = pos == bytes_.size() && !bytes_.isEmpty() && (endsOpen_ || !isLineBreak(bytes_.back()));
  return cut ? QByteArray("\n") : QByteArray("");
}

QByteArray IniFile::headerOf(const QString& section) {
  if (section.isEmpty()) return "[General]";
  const QByteArray name = ini::escapedKey(section);
  return (name.compare("general", Qt::CaseInsensitive) == 0 ? "[%" : "[") + name + ']';
}

}  // namespace tk::qt
