#pragma once

// quelvar-cli prestamo over a generated file of loan records, run in process.

namespace bench {

// Registers prestamo_csv/100000: 100,000 twelve-month records through the CSV output.
void register_batch_benchmarks();

} // namespace bench
