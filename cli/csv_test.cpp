#include "cli/csv.hpp"
#include "cli/values.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using campos = std::vector<std::string>;

TEST(csv_reader, quotes_blank_lines_crlf_and_line_numbers) {
    std::istringstream in("a,b,c\r\n"
                          "\n"
                          "\"x,1\",\"di \"\"hola\"\"\",\n"
                          "\"dos\n"
                          "lineas\",2,3\n"
                          "ultimo,,");
    cli::csv_reader r(in);
    campos c;
    ASSERT_TRUE(r.next(c));
    EXPECT_EQ(c, (campos{"a", "b", "c"}));
    EXPECT_EQ(r.line(), 1);
    ASSERT_TRUE(r.next(c));
    EXPECT_EQ(c, (campos{"x,1", "di \"hola\"", ""}));
    EXPECT_EQ(r.line(), 3);
    ASSERT_TRUE(r.next(c));
    EXPECT_EQ(c, (campos{"dos\nlineas", "2", "3"}));
    EXPECT_EQ(r.line(), 4);
    ASSERT_TRUE(r.next(c));
    EXPECT_EQ(c, (campos{"ultimo", "", ""}));
    EXPECT_EQ(r.line(), 6);
    EXPECT_FALSE(r.next(c));
}

TEST(csv_reader, open_quote_at_the_end_is_an_error) {
    std::istringstream in("a\n\"sin cerrar\n");
    cli::csv_reader r(in);
    campos c;
    ASSERT_TRUE(r.next(c));
    EXPECT_THROW(r.next(c), cli::usage_error);
}

TEST(csv_field, quoted_only_when_needed) {
    EXPECT_EQ(cli::csv_field("C-001"), "C-001");
    EXPECT_EQ(cli::csv_field("a,b"), "\"a,b\"");
    EXPECT_EQ(cli::csv_field("di \"x\""), "\"di \"\"x\"\"\"");
}

} // namespace
