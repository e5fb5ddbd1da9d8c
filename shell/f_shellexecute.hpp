#pragma once
// Opening documents and web addresses with the desktop's default handler: f_shellexecute
// normalises its arguments and hands them to shellexecute, the platform's launcher.

#include "runtime/nullable.hpp"
#include "runtime/text.hpp"
#include "runtime/whole.hpp"

#include <functional>

namespace shell {

// Results of shellexecute: above 32 on success, as the Windows shell answers.
inline constexpr runtime::long_t se_ok = 33;
inline constexpr runtime::long_t se_err_file_not_found = 2;
inline constexpr runtime::long_t se_err_noassoc = 31;

// The launcher's arguments, a null string meaning an omitted argument.
using shellexecute_function = std::function<runtime::long_t(runtime::long_t hwnd,
                                                            const runtime::string& lpoperation,
                                                            const runtime::string& lpfile,
                                                            const runtime::string& lpparameters,
                                                            const runtime::string& lpdirectory,
                                                            runtime::long_t nshowcmd)>;

// Opens lpfile in the default web browser through QDesktopServices. Only http and https
// addresses are opened; a bare host-style address ("www.example.com") is taken as http. The
// operation must be omitted or "open"; parameters, directory, window handle and show mode do
// not apply to addresses. se_ok when the address was handed over, se_err_file_not_found for an
// omitted file, se_err_noassoc for anything else refused or not opened.
runtime::long_t shellexecute(runtime::long_t hwnd,
                             const runtime::string& lpoperation,
                             const runtime::string& lpfile,
                             const runtime::string& lpparameters,
                             const runtime::string& lpdirectory,
                             runtime::long_t nshowcmd);

// A null handle becomes 0, each string that is blank (only spaces) becomes null, other strings
// pass unchanged, and a null mode becomes 1; then `lanzador` (shellexecute unless a test gives
// its own) is called and its result returned.
runtime::long_t f_shellexecute(runtime::nullable<runtime::long_t> al_handle,
                               runtime::string as_operacion,
                               runtime::string as_fichero,
                               runtime::string as_parametros,
                               runtime::string as_directorio,
                               runtime::nullable<runtime::long_t> al_modo,
                               const shellexecute_function& lanzador = shellexecute);

} // namespace shell
