#pragma once
// The proof a save gives before its new file replaces the store: the new
// file, read back by the same reader, reads cleanly, reads every key the save
// wrote as written and every other key as the old file read it.
//
// Only the keys of lines that changed can read otherwise, so only those are
// read: the old and the new file's lines are walked side by side, a line that
// stands in both (the same bytes in the same group, in the same order) is
// passed, and the full keys of the lines found in one file only are read in
// both. A stretch of equal bytes is passed at once.

#include "toolkit/qt/ini_file.h"

namespace tk::qt {

bool saveReadsBack(const IniFile& before, const IniFile& after, const IniFile::Values& values);

}  // namespace tk::qt
