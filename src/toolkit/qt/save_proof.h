#pragma once
// The proof a save gives before its new file replaces the store: the new
// file, read back by the same reader, reads cleanly, reads every key the save
// wrote as written and every other key as the old file read it.
//
// Only the keys of lines that changed can read otherwise, so only those are
// read: the old and the new file's lines are walked side by side, a line that
// stands in both (the same bytes in the same group, in the same order) is
// passed, and the full keys of the lines found in one file only are read in
// both. A stretch of equal bytes is passed at once. What the new file reads
// for those keys is found from the old file's index of its lines (which the
// store's own reads have made) and the changed lines: a section of the new
// file is not indexed again, however large, for the few lines a save changes.

#include "toolkit/qt/ini_file.h"

namespace tk::qt {

bool saveReadsBack(const IniFile& before, const IniFile& after, const IniFile::Values& values);

}  // namespace tk::qt
