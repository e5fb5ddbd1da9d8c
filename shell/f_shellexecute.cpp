#include "shell/f_shellexecute.hpp"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

namespace shell {

namespace {

// A blank text is sent as an omitted argument.
void omite_si_blanco(runtime::string& as_texto) {
    if (as_texto.has_value() && runtime::trim(std::string_view(as_texto.value())).empty())
        as_texto.set_null();
}

} // namespace

runtime::long_t shellexecute(runtime::long_t /*hwnd*/,
                             const runtime::string& lpoperation,
                             const runtime::string& lpfile,
                             const runtime::string& /*lpparameters*/,
                             const runtime::string& /*lpdirectory*/,
                             runtime::long_t /*nshowcmd*/) {
    if (lpoperation.has_value() && lpoperation.value() != "open")
        return se_err_noassoc;
    if (lpfile.is_null())
        return se_err_file_not_found;
    const QUrl direccion = QUrl::fromUserInput(QString::fromStdString(lpfile.value()).trimmed());
    const QString esquema = direccion.scheme().toLower();
    if (!direccion.isValid() ||
        (esquema != QLatin1String("http") && esquema != QLatin1String("https")) ||
        direccion.host().isEmpty())
        return se_err_noassoc;
    return QDesktopServices::openUrl(direccion) ? se_ok : se_err_noassoc;
}

runtime::long_t f_shellexecute(runtime::nullable<runtime::long_t> al_handle,
                               runtime::string as_operacion,
                               runtime::string as_fichero,
                               runtime::string as_parametros,
                               runtime::string as_directorio,
                               runtime::nullable<runtime::long_t> al_modo,
                               const shellexecute_function& lanzador) {
    const runtime::long_t ll_handle = al_handle.value_or(0);
    omite_si_blanco(as_operacion);
    omite_si_blanco(as_fichero);
    omite_si_blanco(as_parametros);
    omite_si_blanco(as_directorio);
    const runtime::long_t ll_modo = al_modo.value_or(1);
    return lanzador(ll_handle, as_operacion, as_fichero, as_parametros, as_directorio, ll_modo);
}

} // namespace shell
