/*
 * Turns whole cents into the machine's two money texts using integer arithmetic only.
 */
#include "toolkit/money.h"

#include <cstdlib>

namespace tk {

std::string plainMoney(int32_t cents) { return std::to_string(cents); }

std::string dollarMoney(int32_t cents, const std::string& decimalSeparator) {
  const int64_t amount = cents;
  // Widened first so the magnitude of any 32-bit amount fits; the sign goes back on at the end, so
  // -250 gives "$ -2.5" and -5 gives "$ -0.05".
  const int64_t magnitude = std::llabs(amount);
  std::string text = std::to_string(magnitude / 100);
  const int64_t fraction = magnitude % 100;
  if (fraction != 0) {
    text += decimalSeparator;
    text += static_cast<char>('0' + fraction / 10);
    if (fraction % 10 != 0) text += static_cast<char>('0' + fraction % 10);
  }
  return amount < 0 ? "$ -" + text : "$ " + text;
}

}  // namespace tk
