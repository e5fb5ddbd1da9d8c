#include "report/entidad_settings.hpp"

#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace report {

entidad entidad_from_settings() {
    QSettings ajustes(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("quelvar"),
                      QStringLiteral("quelvar"));
    ajustes.beginGroup(QStringLiteral("entidad"));
    const auto leer = [&](const char* clave) {
        const QVariant v = ajustes.value(QString::fromLatin1(clave));
        // An unquoted value with commas ("Caja Rural, S. Coop.") reads back as a list.
        if (v.typeId() == QMetaType::QStringList)
            return v.toStringList().join(QStringLiteral(", ")).toStdString();
        return v.toString().toStdString();
    };
    entidad e;
    e.razon_social = leer("razon_social");
    e.num_cons_hac = leer("num_cons_hac");
    e.num_cons_tra = leer("num_cons_tra");
    e.cif = leer("cif");
    return e;
}

} // namespace report
