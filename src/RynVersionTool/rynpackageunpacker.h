#pragma once

#include <QString>
#include <QStringList>

// Unpacks a downloaded update package into the unpack folder. The package's files are run
// afterwards, so the folder is emptied first (nothing planted there before survives) and a
// package with any entry that could land outside the folder, or a link, is refused whole.
class RynPackageUnpacker
{
public:
    // The files written, or an empty list with the reason when nothing may be used.
    static QStringList unpack(const QString &zipFile, const QString &folder, QString *reason);

    // Why an entry of that name may not be unpacked; empty when it may.
    static QString refusal(const QString &entryName, bool symbolicLink);
};
