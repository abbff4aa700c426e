/*
 * Tests the money and number helpers. plainMoney writes cents as a bare integer. dollarMoney
 * writes dollars after "$ ", drops trailing zeros in the cents and uses the separator it is given.
 * The parse and checked-arithmetic helpers return false on bad text or overflow and leave the
 * target as it was.
 */
#include <gtest/gtest.h>

#include "toolkit/money.h"
#include "toolkit/numbers.h"

namespace {

TEST(Money, PlainAndDollarForms) {
  struct Case {
    int32_t cents;
    const char* plain;
    const char* dollars;
  };
  // Worked forms: 250 gives "$ 2.5" with the trailing zero dropped, and 5000 gives "$ 50" with no
  // separator at all. The lowest int32 is written as -2147483647 - 1 because the literal
  // 2147483648 does not fit an int.
  const Case cases[] = {
      {250, "250", "$ 2.5"},   {5000, "5000", "$ 50"},         {1, "1", "$ 0.01"},
      {0, "0", "$ 0"},         {1234, "1234", "$ 12.34"},      {10, "10", "$ 0.1"},
      {-250, "-250", "$ -2.5"}, {2147483647, "2147483647", "$ 21474836.47"},
      {-2147483647 - 1, "-2147483648", "$ -21474836.48"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(tk::plainMoney(c.cents), c.plain) << c.cents;
    EXPECT_EQ(tk::dollarMoney(c.cents, "."), c.dollars) << c.cents;
  }
}

TEST(Money, DollarFormTakesTheGivenDecimalSeparator) {
  EXPECT_EQ(tk::dollarMoney(250, ","), "$ 2,5");
  EXPECT_EQ(tk::dollarMoney(-1, ","), "$ -0,01");
  EXPECT_EQ(tk::dollarMoney(5000, ","), "$ 50");
  EXPECT_EQ(tk::plainMoney(250), "250");
}

TEST(Numbers, ParsingKeepsTheOldValueOnFailure) {
  struct Case {
    const char* text;
    bool fits16, fits32;
    int64_t value;
  };
  // Surrounding spaces and a leading '+' are accepted, while empty text, trailing letters and
  // decimals fail. "70000" and "32768" pass the int16 limit of 32767 but fit int32, and
  // "2147483648" is one past the int32 maximum.
  const Case cases[] = {
      {"42", true, true, 42},       {"-1", true, true, -1},        {" 7 ", true, true, 7},
      {"+5", true, true, 5},        {"", false, false, 0},         {"abc", false, false, 0},
      {"12abc", false, false, 0},   {"1.5", false, false, 0},      {"70000", false, true, 70000},
      {"-32768", true, true, -32768}, {"32768", false, true, 32768}, {"2147483648", false, false, 0},
      {"-2147483648", false, true, -2147483648LL}, {"99999999999999999999999", false, false, 0},
  };
  for (const auto& c : cases) {
    // The sentinels 123 and 456 show whether a failed parse wrote to its target.
    int16_t small = 123;
    int32_t large = 456;
    EXPECT_EQ(tk::parseInt16(c.text, small), c.fits16) << c.text;
    EXPECT_EQ(tk::parseInt32(c.text, large), c.fits32) << c.text;
    EXPECT_EQ(small, c.fits16 ? c.value : 123) << c.text;
    EXPECT_EQ(large, c.fits32 ? c.value : 456) << c.text;
  }
}

TEST(Numbers, CheckedArithmeticLeavesTheTargetOnOverflow) {
  // 2147483637 + 10 lands exactly on the int32 maximum, so the add succeeds, but a further +1
  // would overflow and is refused.
  int32_t bank = 2147483647 - 10;
  EXPECT_TRUE(tk::checkedAdd(bank, 10));
  EXPECT_EQ(bank, 2147483647);
  EXPECT_FALSE(tk::checkedAdd(bank, 1));
  EXPECT_EQ(bank, 2147483647);

  int16_t stake = 20;
  EXPECT_TRUE(tk::checkedMultiply(stake, 25));
  EXPECT_EQ(stake, 500);
  // 500 * 100 = 50000 is above the int16 maximum of 32767.
  EXPECT_FALSE(tk::checkedMultiply(stake, 100));
  EXPECT_EQ(stake, 500);

  int32_t low = -2147483647 - 1;
  EXPECT_FALSE(tk::checkedAdd(low, -1));
  // Both results would be 2147483648, one past the int32 maximum.
  EXPECT_FALSE(tk::checkedMultiply(low, -1));
  EXPECT_EQ(low, -2147483647 - 1);

  int16_t target = 3;
  // 40000 is outside int16, so the assignment is refused.
  EXPECT_FALSE(tk::checkedAssign(target, 40000));
  EXPECT_EQ(target, 3);
}

}  // namespace
