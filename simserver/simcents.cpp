/*
 * Converts between cents and doubles, computes fees in cents, parses amounts the client sends, and
 * formats cents as text.
 */
#include "simcents.h"

#include <QRegularExpression>
#include <cmath>

namespace SimCents {

qint64 fromDouble(double value)
{
    // llround sends halves away from zero, so 12.5 cents becomes 13.
    return qint64(std::llround(value * 100.0));
}

double toDouble(qint64 cents)
{
    return double(cents) / 100.0;
}

qint64 fee(qint64 amount, double rate)
{
    if (rate <= 0)
        return 0;
    // At rate 0.003, 10000 cents gives a fee of 30 cents; a zero or negative rate gives no fee.
    return qint64(std::llround(double(amount) * rate));
}

bool parse(const QJsonValue &value, qint64 *cents)
{
    if (value.isDouble()) {
        const double v = value.toDouble();
        // The 1e12 bound keeps the cent value well inside qint64.
        if (!std::isfinite(v) || std::fabs(v) > 1e12)
            return false;
        const qint64 c = fromDouble(v);
        // Rejects a third decimal: 12.345 scales to 1234.5, which rounds to 1235 and misses by
        // 0.5.
        if (std::fabs(double(c) - v * 100.0) > 1e-6)
            return false;
        *cents = c;
        return true;
    }
    if (!value.isString())
        return false;
    // Accepts one to ten digits, then an optional point with up to two digits, and no sign. "12.5"
    // pads to "50" and gives 1250; "7." gives 700.
    static const QRegularExpression form(QStringLiteral("^\\s*(\\d{1,10})(?:\\.(\\d{0,2}))?\\s*$"));
    const QRegularExpressionMatch m = form.match(value.toString());
    if (!m.hasMatch())
        return false;
    QString decimals = m.captured(2);
    while (decimals.size() < 2)
        decimals += QLatin1Char('0');
    *cents = m.captured(1).toLongLong() * 100 + decimals.toLongLong();
    return true;
}

QString text(qint64 cents)
{
    return QString::number(toDouble(cents), 'f', 2);
}

} // namespace SimCents
