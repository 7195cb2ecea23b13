#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// One entry of a test update package: a file, or a symbolic link whose target is `content`.
struct TestPackageEntry
{
    QString name;
    QByteArray content;
    bool symbolicLink = false;
};

// Writes a ZIP package with exactly these entries, names as given (so "../x" stays).
bool writeTestPackage(const QString &path, const QList<TestPackageEntry> &entries);
