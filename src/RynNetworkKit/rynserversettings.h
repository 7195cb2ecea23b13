#pragma once

#include "rynnetworkkit_global.h"

#include <QString>
#include <QTimeZone>

// The server addresses of the build: compiled-in defaults on the local stand-in server,
// each of which an optional INI file in the application folder can override, so a build
// can be pointed at other servers without rebuilding. The file is read on every call.
//
//   [DefaultHost]   TQ, RZ, WV, QH, Test   base addresses, requests are appended to them
//   [ConsentSite]   TQ, RZ, WV, QH         sites of the register page's consent links
//   [Update]        Server                 base address of the update server
//   [BankCard]      PictureHost            where bank pictures are fetched until a
//                                          bank-card reply names the host
//   [QrCode]        Service                the QR-code picture service that draws the
//                                          account-opening code
//   [Exchange]      TimeZone               the exchange's time zone, an IANA name
//                                          (default "Asia/Shanghai")
//
// Platform keys are the names above; an unknown key answers an empty address.
class RYNNETWORKKIT_EXPORT RynServerSettings
{
public:
    static QString fileName();
    // <application folder>/<fileName()>
    static QString defaultFilePath();

    explicit RynServerSettings(const QString &filePath = defaultFilePath());

    QString defaultHost(const QString &platform) const;
    QString consentSite(const QString &platform) const;
    QString updateServer() const;
    QString bankPictureHost() const;
    // Without a closing "/": its picture path begins with one.
    QString qrcodeService() const;
    // An unknown zone name is logged and the default kept.
    QTimeZone exchangeTimeZone() const;

private:
    // Whether the file holds key; its trimmed text then goes to *text.
    bool read(const QString &key, QString *text) const;
    QString address(const QString &key, const QString &fallback, bool closingSlash) const;

    QString m_filePath;
};
