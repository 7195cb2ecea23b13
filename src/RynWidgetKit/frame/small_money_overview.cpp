/*
 * Builds a dialog that fills its labels from the reply cache once, in the constructor, and never
 * refreshes them afterwards. The three account fields and the four money figures each fall back to
 * "--" when the cache reports no record of that kind. The close button accepts and an account
 * switch rejects, and because of WA_DeleteOnClose either path deletes the dialog.
 */
#include "small_money_overview.h"
#include "ui_small_money_overview.h"

#include "lumoglobalfunction.h"
#include "rynserveractionresult.h"
#include "rynservercache.h"
#include "rynserverconfig.h"

Small_Money_Overview::Small_Money_Overview(QWidget *parent)
    : LumoFramlessMoveableDialog(parent),
      ui(new Ui::Small_Money_Overview)
{
    ui->setupUi(this);
    // Both ways out, accept from the close button and reject from an account switch, close the
    // dialog, so each one ends with its deletion.
    setAttribute(Qt::WA_DeleteOnClose);

    // Only the logged-in account's: a record still of the account before shows as missing.
    const RynServerCache *cache = RynServerCache::getRynServerCacheInstance();
    const RynQzMyAcount &account = cache->myAccount;
    // The server's words are shown as sent, never read as markup.
    for (QLabel *label : {ui->label_account_value, ui->label_name_value, ui->label_phone_value})
        label->setTextFormat(Qt::PlainText);
    // Checks hasMyAccount rather than whether the text is empty, so an empty field of a record
    // that is present shows as empty, not as "--".
    const auto shown = [cache](const QString &text) {
        return cache->hasMyAccount() ? text : QStringLiteral("--");
    };
    ui->label_account_value->setText(shown(account.account));
    ui->label_name_value->setText(shown(account.name));
    ui->label_phone_value->setText(shown(account.phone));

    const RynQzCapInfo &capital = cache->capInfo;
    // Each label is paired with the cache field it shows, and this pairing decides which figure
    // goes where: for example, the available label takes remaider and the hold label takes cap.
    const QList<QPair<QLabel *, double>> amounts{{ui->label_money_total_value, capital.assets},
                                                 {ui->label_money_available_value, capital.remaider},
                                                 {ui->label_money_hold_value, capital.cap},
                                                 {ui->label_money_freeze_value, capital.freeze}};
    // The single hasCapInfo check covers all four labels, so either every figure shows a money
    // string with 元 or every one shows "--".
    for (const auto &amount : amounts)
        amount.first->setText(cache->hasCapInfo()
                                  ? LumoGlobalFunction::getMoneyString(amount.second) + QStringLiteral("元")
                                  : QStringLiteral("--"));

    // The account before's figures leave with it.
    connect(RynServerActionResult::getRynServerActionResultInstance(),
            &RynServerActionResult::signal_account_switched, this, &QDialog::reject);
    connect(ui->toolButton_close, &QToolButton::clicked, this, &QDialog::accept);
    ui->toolButton_close->setText(QString());
    ui->toolButton_close->setStyleSheet(QStringLiteral(
        "QToolButton{border-image: url(:/icons/smallwidget/close1.png)}"
        "QToolButton:hover{border-image: url(:/icons/smallwidget/close2.png)}"));
    // The QDialog selector applies the background image to the dialog itself and not to its child
    // widgets.
    setStyleSheet(QStringLiteral("QDialog{border-image: url(%1);}")
                      .arg(RynServerConfig::getRynServerConfigInstance()->getPathOf_zijingzonglanPNG()));
}

Small_Money_Overview::~Small_Money_Overview()
{
    delete ui;
}
