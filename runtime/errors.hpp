#pragma once
// Runtime errors: exceptions that end the running operation and every caller. Messages are in
// Spanish, ready to be shown to the operator.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace runtime {

class error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A zero divisor, in decimal or whole-number arithmetic.
class division_by_zero : public error {
public:
    division_by_zero() : error("División por cero") {}
};

// An array subscript outside the array's bounds.
class index_out_of_bounds : public error {
public:
    explicit index_out_of_bounds(std::int64_t indice)
        : error("Índice fuera de los límites de la matriz: " + std::to_string(indice)) {}
};

// An array subscript that is null.
class null_subscript : public error {
public:
    null_subscript() : error("Índice nulo en una matriz") {}
};

// A table row that does not exist.
class row_not_found : public error {
public:
    explicit row_not_found(std::int64_t fila)
        : error("La fila " + std::to_string(fila) + " no existe") {}
};

// Use of an object that does not exist (or of a null value where one is required).
class null_object : public error {
public:
    explicit null_object(const std::string& que = "objeto")
        : error("Referencia nula: " + que) {}
};

// A result too large for the decimal type, or an operation without a defined result.
class overflow : public error {
public:
    explicit overflow(const std::string& que = "Desbordamiento numérico") : error(que) {}
};

// Text that does not read as the value asked for (a number, a date).
class conversion_error : public error {
public:
    using error::error;
};

} // namespace runtime
