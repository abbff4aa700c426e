#pragma once
// Whole-number helpers for the game's fixed-width variables. A conversion or
// an arithmetic result that does not fit leaves the target as it was: the
// game treats such a statement as failed and carries on with the next one.

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace tk {

// Reads a decimal whole number (optional sign, optional surrounding blanks).
// Empty text, non-numeric text or a value outside [lo, hi] fails.
bool parseWhole(std::string_view text, int64_t lo, int64_t hi, int64_t& out);

// Parses into a 16-bit or 32-bit variable; on failure the variable keeps its value.
bool parseInt16(std::string_view text, int16_t& target);
bool parseInt32(std::string_view text, int32_t& target);

// target += amount, only when the result fits the target's width.
template <typename T>
bool checkedAdd(T& target, int64_t amount) {
  const int64_t sum = static_cast<int64_t>(target) + amount;
  if (sum < std::numeric_limits<T>::min() || sum > std::numeric_limits<T>::max()) return false;
  target = static_cast<T>(sum);
  return true;
}

// target *= factor, only when the result fits the target's width.
template <typename T>
bool checkedMultiply(T& target, int64_t factor) {
  const __int128 product = static_cast<__int128>(target) * factor;
  if (product < std::numeric_limits<T>::min() || product > std::numeric_limits<T>::max()) return false;
  target = static_cast<T>(product);
  return true;
}

// target = value, only when the value fits.
template <typename T>
bool checkedAssign(T& target, int64_t value) {
  if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max()) return false;
  target = static_cast<T>(value);
  return true;
}

// Decimal text of a whole number: plain digits with a leading "-".
std::string decimalText(int64_t value);

}  // namespace tk
