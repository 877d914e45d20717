// Days of the month in words.
#include "billing/real_settlement/dia_extenso.h"

#include <gtest/gtest.h>

TEST(Extenso, DayWords) {
    using billing::real::DiaExtenso;
    EXPECT_EQ(DiaExtenso(1), "Um");
    EXPECT_EQ(DiaExtenso(21), "Vinte e Um");
    EXPECT_EQ(DiaExtenso(31), "Trinta e Um");
    EXPECT_EQ(DiaExtenso(3), QString::fromUtf8("Três"));
    // 0 and 32 lie just outside the days of a month; both give an empty text instead of an error.
    EXPECT_TRUE(DiaExtenso(0).isEmpty());
    EXPECT_TRUE(DiaExtenso(32).isEmpty());
}
