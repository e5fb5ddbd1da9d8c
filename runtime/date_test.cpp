#include "runtime/date.hpp"
#include "runtime/errors.hpp"

#include <gtest/gtest.h>

using runtime::date;

TEST(date, text_round_trip_and_rejects_impossible_dates) {
    const date d = date::parse_dmy("15/01/2024");
    EXPECT_EQ(d.year(), 2024);
    EXPECT_EQ(d.month(), 1);
    EXPECT_EQ(d.day(), 15);
    EXPECT_EQ(d.to_dmy(), "15/01/2024");
    EXPECT_EQ(date::parse_dmy("5/3/2023").to_dmy(), "05/03/2023");
    EXPECT_EQ(date::parse_iso("2024-02-29"), date::from_parts(2024, 2, 29));
    for (const char* malo : {"31/02/2024", "29/02/2023", "00/01/2024", "1/13/2024", "15-01-2024",
                             "15/01/24", "aa/bb/cccc", "", "15/01/2024x", "1/1/0000"}) {
        SCOPED_TRACE(malo);
        EXPECT_THROW(date::parse_dmy(malo), runtime::conversion_error);
    }
    EXPECT_THROW(date::parse_iso("2024-2-29"), runtime::conversion_error);
    EXPECT_THROW(date::from_parts(2023, 2, 29), runtime::conversion_error);
}

TEST(date, day_arithmetic) {
    const date d = date::from_parts(2023, 1, 31);
    EXPECT_EQ(d.plus_days(30), date::from_parts(2023, 3, 2));
    EXPECT_EQ(d.plus_days(-31), date::from_parts(2022, 12, 31));
    EXPECT_EQ(d.days_until(date::from_parts(2023, 2, 28)), 28);
    EXPECT_EQ(date::from_parts(2023, 3, 31).days_until(date::from_parts(2023, 3, 1)), -30);
    EXPECT_THROW(date::from_parts(9999, 12, 31).plus_days(1), runtime::conversion_error);
    EXPECT_TRUE(runtime::days_after(d, {}).is_null());
    EXPECT_TRUE(runtime::relative_date({}, 3).is_null());
}

TEST(date, from_parts_accepts_exactly_the_calendar_dates) {
    namespace chr = std::chrono;
    for (const int y : {0, 1, 4, 100, 1900, 2000, 2023, 2024, 2100, 2400, 9999, 10000}) {
        for (int m = -1; m <= 14; ++m) {
            for (int d = -1; d <= 33; ++d) {
                SCOPED_TRACE(std::to_string(d) + "/" + std::to_string(m) + "/" + std::to_string(y));
                const bool valida = y >= 1 && y <= 9999 && m >= 1 && d >= 1 &&
                                    chr::year_month_day{chr::year{y}, chr::month{unsigned(m)},
                                                        chr::day{unsigned(d)}}
                                        .ok();
                if (valida) {
                    const date f = date::from_parts(y, m, d);
                    EXPECT_EQ(f.year(), y);
                    EXPECT_EQ(f.month(), m);
                    EXPECT_EQ(f.day(), d);
                } else {
                    EXPECT_THROW(date::from_parts(y, m, d), runtime::conversion_error);
                }
            }
        }
    }
}
