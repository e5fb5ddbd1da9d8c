#pragma once
// table_view: a table with a current row, as a host's list of records hands it to the engine.

#include "runtime/table.hpp"
#include "runtime/whole.hpp"

#include <memory>

namespace schedule {

class table_view : public runtime::table {
public:
    table_view() = default;

    explicit table_view(std::shared_ptr<const runtime::table_definition> def)
        : runtime::table(std::move(def)) {}

    // The current row: 0 when the view has no current row (no rows, or none chosen).
    runtime::long_t getrow() const { return (row_ >= 1 && row_ <= rowcount()) ? row_ : 0; }

    // Makes al_fila the current row; 1 on success, -1 (nothing changes) when the row does not
    // exist.
    runtime::long_t setrow(runtime::long_t al_fila) {
        if (al_fila < 1 || al_fila > rowcount())
            return -1;
        row_ = al_fila;
        return 1;
    }

private:
    runtime::long_t row_ = 0;
};

} // namespace schedule
