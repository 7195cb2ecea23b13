#pragma once

#include <QJsonValue>
#include <QString>

// Money and prices are kept as whole cents so that no sum loses a cent; the wire carries
// them as numbers with two decimals.
namespace SimCents {

qint64 fromDouble(double value);
double toDouble(qint64 cents);
// Fee of an amount at a rate, rounded to the cent.
qint64 fee(qint64 amount, double rate);
// A price or amount as the client sends it: a text such as "12.50" or a number.
// False when it is neither, not finite or has more than two decimals.
bool parse(const QJsonValue &value, qint64 *cents);
// "12.50"
QString text(qint64 cents);

} // namespace SimCents
