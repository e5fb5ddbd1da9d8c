#include "shell/settings.hpp"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QVariant>

namespace shell {

QString settings_file() {
    const QString carpeta = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(carpeta).filePath(QStringLiteral("quelvar/quelvar.ini"));
}

QString read_setting(const QString& clave, const QString& por_defecto) {
    const QSettings fichero(settings_file(), QSettings::IniFormat);
    const QVariant leido = fichero.value(clave);
    // An unquoted INI value with commas reads as a list of its parts.
    const QString valor =
        (leido.typeId() == QMetaType::QStringList ? leido.toStringList().join(QStringLiteral(", "))
                                                  : leido.toString())
            .trimmed();
    return valor.isEmpty() ? por_defecto : valor;
}

settings read_settings() {
    return {
        read_setting(QStringLiteral("web/producto"),
                     QStringLiteral("https://www.example.com/brunesta")),
        read_setting(QStringLiteral("web/fabricante"), QStringLiteral("https://www.example.com/")),
        read_setting(QStringLiteral("fabricante/telefono"), QStringLiteral("900 000 000")),
    };
}

} // namespace shell
