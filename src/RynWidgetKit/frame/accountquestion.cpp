#include "accountquestion.h"

#include "rynserveractionresult.h"

#include <QDialog>

int execForThisAccount(QDialog &dialog)
{
    QObject::connect(RynServerActionResult::getRynServerActionResultInstance(),
                     &RynServerActionResult::signal_account_switched, &dialog, &QDialog::reject,
                     Qt::UniqueConnection);
    return dialog.exec();
}
