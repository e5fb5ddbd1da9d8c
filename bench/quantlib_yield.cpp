#include "bench/quantlib_yield.hpp"

#include <ql/cashflows/cashflows.hpp>
#include <ql/cashflows/simplecashflow.hpp>
#include <ql/math/solvers1d/brent.hpp>
#include <ql/time/daycounters/thirty360.hpp>

#include <vector>

namespace bench {

struct quantlib_loan::impl {
    QuantLib::Date apertura;
    std::vector<QuantLib::Date> fechas;
    std::vector<double> importes;
    double precio = 0;
    QuantLib::Leg leg;

    QuantLib::Leg build() const {
        QuantLib::Leg l;
        l.reserve(importes.size());
        for (std::size_t i = 0; i < importes.size(); ++i)
            l.push_back(
                QuantLib::ext::make_shared<QuantLib::SimpleCashFlow>(importes[i], fechas[i]));
        return l;
    }

    double solve(const QuantLib::Leg& l) const {
        QuantLib::Brent brent;
        brent.setMaxEvaluations(100);
        return QuantLib::CashFlows::yield(
            brent, l, precio, QuantLib::Thirty360(QuantLib::Thirty360::BondBasis),
            QuantLib::Compounded, QuantLib::Monthly, false, apertura, apertura, 1e-10, 0.05);
    }
};

quantlib_loan::quantlib_loan(const proxy_loan& p, const proxy_result& r) : impl_(new impl) {
    impl_->apertura = QuantLib::Date(static_cast<QuantLib::Day>(unsigned(p.apertura.day())),
                                     static_cast<QuantLib::Month>(unsigned(p.apertura.month())),
                                     static_cast<QuantLib::Year>(int(p.apertura.year())));
    for (std::size_t j = 2; j < r.factor.size(); ++j) {
        impl_->importes.push_back(r.factor[j]);
        impl_->fechas.push_back(
            impl_->apertura + QuantLib::Period(static_cast<int>(r.potencia[j]), QuantLib::Months));
    }
    impl_->precio = -(r.factor[0] + r.factor[1]);
    impl_->leg = impl_->build();
}

quantlib_loan::~quantlib_loan() = default;

double quantlib_loan::yield() const {
    return impl_->solve(impl_->leg);
}

double quantlib_loan::build_and_yield() const {
    return impl_->solve(impl_->build());
}

} // namespace bench
