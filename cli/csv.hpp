#pragma once
// Reading and writing comma-separated values: one record at a time from a stream (fields may be
// quoted with double quotes, a doubled quote inside is a quote, a quoted field may span lines),
// and quoting a field for output when it needs it. A record can also be read as its text and
// split into fields later, so that a reader thread only finds where records end.

#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

class csv_reader {
public:
    explicit csv_reader(std::istream& in) : in_(in) {}

    // Reads the next record into campos; false at the end of the input. A record made only of an
    // empty line is skipped. A quote left open at the end of the input raises usage_error.
    bool next(std::vector<std::string>& campos);

    // The next record as text, for split_record: its lines joined by '\n', without their line
    // ends. Skips and fails as next does.
    bool next_text(std::string& registro);

    // Line number (from 1) on which the record last read starts.
    std::int64_t line() const { return linea_registro_; }

private:
    std::istream& in_;
    std::int64_t linea_ = 0;
    std::int64_t linea_registro_ = 0;
    std::string texto_;
    std::string linea_texto_;
};

// The fields of a record's text as next_text gives it; campos is filled again, so that its
// strings keep their memory from one record to the next.
void split_record(std::string_view registro, std::vector<std::string>& campos);

// The field as it goes into a CSV line: quoted when it holds a comma, a quote or a line break.
std::string csv_field(std::string_view campo);

// csv_field appended to out.
void append_csv_field(std::string& out, std::string_view campo);

} // namespace cli
