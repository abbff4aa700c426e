/*
 * Parses decimal text into a range-checked whole number and narrows it to a 16-bit or 32-bit
 * variable only when it fits.
 */
#include "toolkit/numbers.h"

#include <charconv>

namespace tk {

bool parseWhole(std::string_view text, int64_t lo, int64_t hi, int64_t& out) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  // std::from_chars takes a leading minus but not a plus, so one plus is stripped here; " +42 "
  // parses as 42.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return false;
  if (value < lo || value > hi) return false;
  out = value;
  return true;
}

template <typename T>
static bool parseInto(std::string_view text, T& target) {
  int64_t value = 0;
  // The target type's own limits become the range, so "40000" fails for an int16_t and leaves it
  // untouched.
  if (!parseWhole(text, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), value)) return false;
  target = static_cast<T>(value);
  return true;
}

bool parseInt16(std::string_view text, int16_t& target) { return parseInto(text, target); }
bool parseInt32(std::string_view text, int32_t& target) { return parseInto(text, target); }

std::string decimalText(int64_t value) { return std::to_string(value); }

}  // namespace tk
