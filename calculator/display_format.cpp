#include "calculator/display_format.hpp"

#include "runtime/errors.hpp"

#include <QRegularExpression>

#include <string>

namespace calculator {

namespace {

// "1234567" → "1.234.567".
QString grouped(const QString& digitos) {
    QString r;
    const auto n = digitos.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            r += QLatin1Char('.');
        r += digitos[i];
    }
    return r;
}

[[noreturn]] void rechaza(const QString& texto) {
    throw runtime::conversion_error("\"" + texto.toStdString() + "\" no es un número válido");
}

} // namespace

QString money_text(const runtime::decimal& ac_valor) {
    const runtime::decimal redondeado = ac_valor.round(2);
    QString plano = QString::fromStdString(runtime::abs(redondeado).to_string());
    const auto punto = plano.indexOf(QLatin1Char('.'));
    QString entera = punto < 0 ? plano : plano.left(punto);
    QString decimales = punto < 0 ? QString() : plano.mid(punto + 1);
    decimales = decimales.leftJustified(2, QLatin1Char('0'), true);
    const bool negativo = redondeado.is_negative() && !redondeado.is_zero();
    return (negativo ? QStringLiteral("-") : QString()) + grouped(entera) + QLatin1Char(',') +
           decimales;
}

QString general_text(const runtime::decimal& ac_valor) {
    return QString::fromStdString(ac_valor.to_string()).replace(QLatin1Char('.'), QLatin1Char(','));
}

runtime::nullable<runtime::decimal> parse_decimal(const QString& texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return {};
    static const QRegularExpression forma(QStringLiteral("^-?[0-9.]*(,[0-9]*)?$"));
    if (!forma.match(t).hasMatch() || !t.contains(QRegularExpression(QStringLiteral("[0-9]"))))
        rechaza(texto);
    QString plano = t;
    if (plano.contains(QLatin1Char(','))) {
        plano.remove(QLatin1Char('.'));
        plano.replace(QLatin1Char(','), QLatin1Char('.'));
    } else if (plano.count(QLatin1Char('.')) == 1) {
        const auto despues = plano.size() - plano.indexOf(QLatin1Char('.')) - 1;
        if (despues == 3)
            plano.remove(QLatin1Char('.'));
    } else {
        plano.remove(QLatin1Char('.'));
    }
    if (plano.endsWith(QLatin1Char('.')))
        plano.chop(1);
    if (plano == QStringLiteral("-") || plano.isEmpty())
        rechaza(texto);
    try {
        return runtime::decimal::parse(plano.toStdString());
    } catch (const runtime::conversion_error&) {
        rechaza(texto);
    }
}

} // namespace calculator
