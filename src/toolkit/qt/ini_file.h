#pragma once
// A settings file in the INI format that QSettings reads and writes, parsed
// once from its bytes. Reads give what QSettings gives once it has read the
// whole file; the same parse tells whether the file reads cleanly: whether
// QSettings would drop a line of it (no '=' outside quotes, a section's name
// without its ']') or read a byte other than as written (bytes that are no
// UTF-8, NUL, a line the file's end cuts inside its quotes or an escape).
// A write keeps the file's bytes and changes only the lines it must.
//
// How QSettings reads a file: the lines of all sections of one name are one
// group ("name/", the root "" for [General] and the lines before any header),
// in the order of the file; the groups are read in the order of their names,
// and a later line of a full key (group and key) takes the place of an
// earlier one. So a key "a/b/c" is read from the group "a/b/" if it holds key
// "c", else from "a/" if it holds "b/c" (written "b\c"), else from the root.

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "toolkit/qt/ini_codec.h"

namespace tk::qt {

// A file's lines in order as a read of the whole file takes them, each in
// the group that is in force where it stands (a header's own: the one it
// opens). Comments are passed over.
class IniLines {
 public:
  IniLines(QByteArrayView bytes, qsizetype pos, QString group = {})
      : bytes_(bytes), pos_(pos), group_(std::move(group)) {}

  // Reads the next line; false at the file's end.
  bool next(ini::Line& line);
  bool isHeader() const { return header_; }
  const QString& group() const { return group_; }
  qsizetype pos() const { return pos_; }  // where the next line's reading begins
  void moveTo(qsizetype pos, const QString& group) { pos_ = pos, group_ = group; }

  // The group a header's name opens: "" for [General], else with its '/'.
  static QString groupNamed(QByteArrayView name);
  // The group a header's line opens.
  static QString groupOfHeader(QByteArrayView text);
  // The key a key line sets, within its group.
  static QString keyOf(QByteArrayView bytes, const ini::Line& line);

 private:
  QByteArrayView bytes_;
  qsizetype pos_;
  QString group_;
  bool header_ = false;
};

class IniFile {
 public:
  // Full keys ("section/key", as QSettings groups them) and their text.
  using Values = std::vector<std::pair<QString, QString>>;

  IniFile() { parse(); }
  explicit IniFile(QByteArray bytes);

  const QByteArray& bytes() const { return bytes_; }
  bool clean() const { return repairs_.empty(); }

  // The value under a full key; none when the file holds no such key.
  std::optional<QVariant> value(const QString& key) const;
  // Its text, before a leading '@' is taken for a kind of value.
  std::optional<ini::Text> text(const QString& key) const;

  // Every line of each of `keys` within a group ("" for the root, else with
  // its '/'), in the file's order, found in one pass over the group's lines
  // (its index keeps only each key's last); and the text of a key line's value.
  using KeyLines = QHash<QString, std::vector<ini::Line>>;
  KeyLines linesOf(const QString& group, const QSet<QString>& keys) const;
  ini::Text textOf(const ini::Line& line) const;

  // The file with `values` set. Of a clean file every other byte is kept: a
  // key's value is replaced on the line it is read from, a new key follows
  // the last key of its group's last section, a new section comes at the
  // end. Of a file that is not clean, the lines QSettings drops are left out
  // and those it reads otherwise are written as read, so the result is clean.
  QByteArray withValues(const Values& values) const;
  // Every key the file holds, with `values` set, laid out afresh as QSettings
  // lays out a file it writes: [General] first, then the sections by name.
  QByteArray freshWithValues(const Values& values) const;

  // The full key QSettings makes of a group and a key; empty for no key.
  static QString keyOf(const QString& group, const QString& key);
  // The groups a full key may be read from, in the order QSettings looks:
  // those whose name begins the key, the longest first, the root last.
  static QStringList groupsOf(const QString& key);

  // Where the reading of the lines begins (past a byte-order mark), and,
  // every so many bytes, where it takes the next line and the group then in
  // force: a reader of the lines may resume there.
  qsizetype firstLine() const { return firstLine_; }
  struct Checkpoint {
    qsizetype pos;
    QString group;
  };
  const std::vector<Checkpoint>& checkpoints() const { return checkpoints_; }

 private:
  // A section's lines between its header (or the file's start) and the next,
  // all sections in one list in the order of the file: the first is the
  // lines before any header, and the header of each other one starts where
  // the one before it ends. A section links the next of its group. The file
  // is less than 4 GiB (a store is far less), and a hand-made one may be
  // mostly headers, so these stay small.
  static constexpr uint32_t kNone = UINT32_MAX;
  struct Body {
    uint32_t start = 0, end = 0;
    uint32_t next = kNone;  // the next section of the same group
  };
  // The groups: each group's first section under the hash of its name, in a
  // table open at every slot. A name is read again from its header's bytes
  // when the hash matches.
  struct GroupSlot {
    uint32_t hash = 0;
    uint32_t body = kNone;
  };
  // Where the last line of each key of a group starts, with the key's hash:
  // a table open at every slot, sized once, of 8 bytes a slot, as a group
  // may hold a store's whole bulk. A line is read again from its start when
  // it is wanted.
  struct KeyLine {
    uint32_t start = kNone;
    uint32_t hash = 0;
  };
  // A group looked at: its key lines, read when it is first looked at.
  struct Section {
    uint32_t first = kNone;  // its first section
    std::vector<KeyLine> keyLines;
    qsizetype insertAt = 0;  // where a new key goes
  };
  // A line a write must drop (a key line without '=') or write anew.
  struct Repair {
    ini::Line line;
    QString group;  // the line's; for a header, the one it opens
    bool header = false;
  };
  struct Edit {
    qsizetype start, end;
    QByteArray text;
  };
  struct Place {
    const Section* section = nullptr;
    QString group;
    QString key;  // within the group
    std::optional<ini::Line> line;
  };

  void parse();
  bool checkLine(const ini::Line& line, bool header, const QString& group);
  Place placeOf(const QString& key) const;
  Place placeIn(const QString& group, const QString& key) const;
  void addBody(const QString& group, qsizetype start);
  uint32_t& groupSlot(uint32_t hash, const QString& group);
  void reserveSections();
  void growGroups(size_t groups);
  void linkGroupsForward();
  uint32_t firstBodyOf(const QString& group) const;
  QString groupOf(uint32_t body) const;
  const Section* sectionOf(const QString& group) const;
  void parseSection(Section& section) const;
  size_t distinctKeysAtMost(uint32_t first) const;
  void indexLine(std::vector<KeyLine>& table, KeyLine line, QByteArrayView key, size_t at) const;
  std::optional<ini::Line> lastLineOf(const Section& section, const QString& key) const;
  ini::Line lineAt(uint32_t start) const;
  template <typename Visit>
  void forEachKeyLine(uint32_t first, Visit visit) const;
  qsizetype afterLine(qsizetype pos) const;
  QByteArrayView keyBytes(const ini::Line& line) const;
  QByteArrayView valueBytes(const ini::Line& line) const;
  std::map<qsizetype, Edit> repairEdits() const;
  void addEdit(std::map<qsizetype, Edit>& edits, const QString& key, const QString& text,
               std::map<QString, QByteArray>& newSections) const;
  QByteArray closingBreak() const;

  QByteArray bytes_;
  qsizetype firstLine_ = 0;
  std::vector<Body> bodies_;
  std::vector<GroupSlot> groups_;
  size_t groupCount_ = 0;
  mutable std::map<uint32_t, Section> looked_;  // by first section
  std::vector<Repair> repairs_;
  std::vector<Checkpoint> checkpoints_;
  bool allReadAsWritten_ = true;  // no byte of the file reads otherwise
  qsizetype lastLineEnd_ = -1;    // where the file's last line ends
  bool lastLineRepaired_ = false;
};

}  // namespace tk::qt
