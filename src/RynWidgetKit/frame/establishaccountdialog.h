#pragma once

#include <QDialog>
#include <QString>

namespace Ui {
class EstablishAccountDialog;
}

// Shows the QR code for opening an account when no bank card is bound. The market page
// keeps one, hands it the picture address and polls the bank card while it is open.
class EstablishAccountDialog : public QDialog
{
    Q_OBJECT

public:
    explicit EstablishAccountDialog(QWidget *parent = nullptr);
    ~EstablishAccountDialog() override;

    // The picture address of `code` at the QR-code service (RynServerSettings::qrcodeService):
    // the code travels only as the encoded query item "s", so nothing the server sends can
    // change where the picture comes from.
    static QString qrcodePictureAddress(const QString &service, const QString &code);

    void setQrcodeNetworkPic(QString url);

signals:
    void signal_closed();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    Ui::EstablishAccountDialog *ui;
};
