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

TEST(csv_reader, quotes_anywhere_in_a_field_and_line_ends_inside_quotes) {
    const struct {
        const char* caso;
        const char* entrada;
        std::vector<campos> registros;
    } casos[] = {
        {"quotes in the middle of a field", "ab\"c,d\"e,f\n", {{"abc,de", "f"}}},
        {"a doubled quote ends a line inside the field", "\"a\"\"\nb\",c\n", {{"a\"\nb", "c"}}},
        {"a CR inside quotes stays, the CR of the line end goes",
         "\"x\r\ny\",z\r\n",
         {{"x\r\ny", "z"}}},
        {"a lone CR inside a field stays", "a\rb,\"\r\"\r\n", {{"a\rb", "\r"}}},
        {"a line of only CR is skipped, a quoted empty field is not",
         "\r\n\"\"\n\n,\n",
         {{""}, {"", ""}}},
        {"a field quoted across an empty line", "\"uno\n\ntres\"\n", {{"uno\n\ntres"}}},
        {"the last line without a line end", "a,\"b\"\"\"", {{"a", "b\""}}},
    };

    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        std::istringstream in(c.entrada);
        cli::csv_reader r(in);
        std::vector<campos> leidos;
        campos f;
        while (r.next(f))
            leidos.push_back(f);
        EXPECT_EQ(leidos, c.registros);

        // The same records as texts split afterwards, into one reused vector.
        std::istringstream otra(c.entrada);
        cli::csv_reader t(otra);
        std::string texto;
        campos reusado = {"resto", "de", "otro", "registro"};
        std::size_t n = 0;
        while (t.next_text(texto)) {
            cli::split_record(texto, reusado);
            ASSERT_LT(n, c.registros.size());
            EXPECT_EQ(reusado, c.registros[n++]);
        }
        EXPECT_EQ(n, c.registros.size());
    }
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
