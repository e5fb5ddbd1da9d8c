#pragma once
// The same loan's cash flows in QuantLib and their yield with QuantLib's Brent solver (built
// only when QuantLib is installed).

#include "bench/double_proxy.hpp"

#include <memory>

namespace bench {

class quantlib_loan {
public:
    // The receipts of r (factor[2…] at months 1…) as QuantLib cash flows from p's opening date;
    // the price is the amount received, capital less commission.
    quantlib_loan(const proxy_loan& p, const proxy_result& r);
    ~quantlib_loan();

    // Monthly-compounded yield of the cash flows, 30/360, Brent to 1e-10.
    double yield() const;

    // The cash flows built afresh, then their yield.
    double build_and_yield() const;

private:
    struct impl;
    std::unique_ptr<impl> impl_;
};

} // namespace bench
