#include "runtime/whole.hpp"

#include "runtime/errors.hpp"

#include <cmath>
#include <limits>

namespace runtime {

long_t trunc_to_long(double v) {
    const double t = std::trunc(v);
    if (!std::isfinite(t) || t < double(std::numeric_limits<long_t>::min()) ||
        t > double(std::numeric_limits<long_t>::max()))
        throw overflow("El número no cabe en un entero largo");
    return static_cast<long_t>(t);
}

} // namespace runtime
