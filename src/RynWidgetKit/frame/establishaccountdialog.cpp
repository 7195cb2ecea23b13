/*
 * Dialog that shows a QR-code picture loaded from the network. qrcodePictureAddress builds the
 * picture address from the service and the code, setQrcodeNetworkPic loads it at 200 by 200, and
 * closing emits signal_closed.
 */
#include "establishaccountdialog.h"
#include "ui_establishaccountdialog.h"

#include <QCloseEvent>
#include <QUrl>

EstablishAccountDialog::EstablishAccountDialog(QWidget *parent)
    : QDialog(parent),
      ui(new Ui::EstablishAccountDialog)
{
    ui->setupUi(this);
    // Cleared so that no placeholder shows before the picture is set.
    ui->label_qrcode->clear();
}

EstablishAccountDialog::~EstablishAccountDialog()
{
    delete ui;
}

QString EstablishAccountDialog::qrcodePictureAddress(const QString &service, const QString &code)
{
    QUrl url(service);
    QString path = url.path();
    // Example: a service path "/base//" becomes "/base", and the address ends in
    // "/base/cgi-bin/qrcode.html".
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    url.setPath(path + QStringLiteral("/cgi-bin/qrcode.html"));
    // Every character but the unreserved ones is percent-encoded: "&", "#", "+" and "%"
    // stay inside the value.
    url.setQuery(QStringLiteral("s=") + QString::fromLatin1(QUrl::toPercentEncoding(code)),
                 QUrl::StrictMode);
    // Any fragment of the service address is dropped, so the query item is the last part of the
    // address.
    url.setFragment(QString());
    return url.toString(QUrl::FullyEncoded);
}

void EstablishAccountDialog::setQrcodeNetworkPic(QString url)
{
    ui->label_qrcode->setImageSize(200, 200);
    ui->label_qrcode->setNetworkPic(url);
}

void EstablishAccountDialog::closeEvent(QCloseEvent *event)
{
    emit signal_closed();
    event->accept();
}
