#pragma once
// The institution's data from the user's settings file: the INI file of organisation and
// application "quelvar" in the user's configuration folder, group [entidad], keys razon_social,
// num_cons_hac, num_cons_tra and cif.

#include "report/entidad.hpp"

namespace report {

// The institution from the settings file; a missing file or key gives an empty field.
entidad entidad_from_settings();

} // namespace report
