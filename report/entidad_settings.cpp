#include "report/entidad_settings.hpp"

#include <QSettings>
#include <QString>

namespace report {

entidad entidad_from_settings() {
    QSettings ajustes(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("quelvar"),
                      QStringLiteral("quelvar"));
    ajustes.beginGroup(QStringLiteral("entidad"));
    const auto leer = [&](const char* clave) {
        return ajustes.value(QString::fromLatin1(clave), QString()).toString().toStdString();
    };
    entidad e;
    e.razon_social = leer("razon_social");
    e.num_cons_hac = leer("num_cons_hac");
    e.num_cons_tra = leer("num_cons_tra");
    e.cif = leer("cif");
    return e;
}

} // namespace report
