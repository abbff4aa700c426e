#pragma once
// A settings file in the INI format that QSettings reads and writes, parsed
// once from its bytes. Reads give what a fresh QSettings on the file gives;
// the same parse tells whether the file reads cleanly: whether QSettings
// would drop a line of it (no '=' outside quotes, a section's name without
// its ']') or read a byte other than as written (bytes that are no UTF-8,
// NUL, a line the file's end cuts inside its quotes or an escape).
// A write keeps the file's bytes and changes only the lines it must.

#include <QByteArray>
#include <QHash>
#include <QIODevice>
#include <QString>
#include <QVariant>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "toolkit/qt/ini_codec.h"

namespace tk::qt {

class IniFile {
 public:
  // Full keys ("section/key", as QSettings groups them) and their text.
  using Values = std::vector<std::pair<QString, QString>>;

  IniFile() = default;
  explicit IniFile(QByteArray bytes);

  const QByteArray& bytes() const { return bytes_; }
  bool clean() const { return repairs_.empty(); }

  // The value under a full key; none when the file holds no such key.
  std::optional<QVariant> value(const QString& key) const;

  // Writes the file with `values` set. Of a clean file every other byte is
  // written as it is: a changed key's value is replaced where it stands, a
  // new key follows its section's last key, a new section comes at the end.
  // Of a file that is not clean, the lines QSettings drops are left out and
  // those it reads otherwise are written as read, so the result is clean.
  bool writeTo(QIODevice& out, const Values& values) const;

  // The full key QSettings makes of a group and a key; empty for no key.
  static QString keyOf(const QString& group, const QString& key);

 private:
  // A section's lines between its header (or the file's start) and the next.
  struct Body {
    qsizetype header = -1;  // where the header's line ends; -1 for the lines before any header
    qsizetype start = 0, end = 0;
  };
  struct Section {
    std::vector<Body> bodies;
    // Its key lines, read when the section is first looked at.
    mutable bool parsed = false;
    mutable std::vector<ini::Line> lines;
    mutable QHash<QString, qsizetype> index;  // key within the section -> line; the last wins
    mutable qsizetype insertAt = 0;           // where a new key goes
  };
  // A line a write must drop (a key line without '=') or write anew.
  struct Repair {
    ini::Line line;
    QString section;  // for a header: the name read from it
    bool header = false;
  };
  struct Edit {
    qsizetype start, end;
    QByteArray text;
  };
  struct Place {
    const Section* section = nullptr;
    QString key;  // within the section
    const ini::Line* line = nullptr;
  };

  void parse();
  void takeLine(const ini::Line& line, QString& section, Body& body);
  void checkKeyLine(const ini::Line& line, const QString& section);
  void addBody(const QString& section, const Body& body);
  Place placeOf(const QString& key) const;
  void parseSection(const Section& section) const;
  qsizetype afterLine(qsizetype pos) const;
  QByteArrayView keyBytes(const ini::Line& line) const;
  QByteArrayView valueBytes(const ini::Line& line) const;
  std::map<qsizetype, Edit> repairEdits() const;
  void addEdit(std::map<qsizetype, Edit>& edits, const QString& key, const QString& text,
               std::map<QString, QByteArray>& newSections) const;
  QByteArray lineBreakBefore(qsizetype pos) const;
  static QByteArray headerOf(const QString& section);

  QByteArray bytes_;
  std::map<QString, Section> sections_;  // by name with its trailing '/'; "" is the root
  std::vector<Repair> repairs_;
  bool endsOpen_ = false;  // the last line is cut inside its quotes or escape
};

}  // namespace tk::qt
