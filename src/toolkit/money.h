#pragma once
// The two ways the machine shows an amount of cents.

#include <cstdint>
#include <string>

namespace tk {

// Plain form: the cents as decimal digits (250 -> "250").
std::string plainMoney(int32_t cents);

// Dollar form: "$ " and cents/100 in general number format, trailing zeros
// dropped, with the user's decimal separator (250 -> "$ 2.5", 5000 -> "$ 50",
// 1 -> "$ 0.01", 0 -> "$ 0" where it is "."). Worked out from whole cents,
// never through a float.
std::string dollarMoney(int32_t cents, const std::string& decimalSeparator);

}  // namespace tk
