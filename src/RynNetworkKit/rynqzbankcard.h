#pragma once

#include <QMetaType>
#include <QString>

// The bank card bound to the account, as the bank-card reply names it; the money dialog
// builds the bank picture's address from host, bankImg and postfix.
struct RYNQZBankCard
{
    QString host;
    QString bankImg;
    QString postfix = QStringLiteral("jpg");
    QString card = QStringLiteral("0000");
};

Q_DECLARE_METATYPE(RYNQZBankCard)
