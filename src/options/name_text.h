#pragma once
// A player's name is kept exactly as typed; these give the forms it is shown
// and measured in.

#include <cstddef>
#include <string>

namespace options {

// The name in capitals: a to z and the accented letters of Western names;
// every other character, and any byte that is no valid UTF-8, stays as it is.
std::string upperCase(const std::string& name);

// `text` followed by `count` blanks: the captions' spacing is counted, not
// typed.
std::string withBlanks(const std::string& text, int count);

// Characters, not bytes: "Zoë" is three.
size_t characterCount(const std::string& name);

}  // namespace options
