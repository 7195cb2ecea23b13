/*
 * Helpers for test file trees. One maps a tree to per-entry fingerprints for comparison, one
 * writes a file together with its folders, and one copies an executable over an older one.
 */
#include "testfiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

QMap<QString, QByteArray> folderHashes(const QString &root)
{
    QMap<QString, QByteArray> hashes;
    const QDir base(root);
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        // With root /tmp/a, the file /tmp/a/sub/x is recorded as "sub/x".
        const QString name = base.relativeFilePath(info.filePath());
        // Links are checked first because isDir() follows links, and a link to a folder would
        // otherwise count as a folder.
        if (info.isSymLink()) {
            hashes.insert(name, "<link> " + info.symLinkTarget().toUtf8());
        } else if (info.isDir()) {
            hashes.insert(name, "<dir>");
        } else {
            QFile file(info.filePath());
            // A file that cannot be opened is still recorded, so it shows up as a difference
            // rather than missing.
            QByteArray hash = "<unreadable>";
            if (file.open(QIODevice::ReadOnly))
                hash = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
            hashes.insert(name, hash);
        }
    }
    return hashes;
}

bool writeTestFile(const QString &path, const QByteArray &content)
{
    // If creating the folders fails, the open below fails too and gives false.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A short write also counts as failure.
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

bool copyProgram(const QString &from, const QString &to)
{
    // QFile::copy does not overwrite an existing file, so the old one is removed first.
    QFile::remove(to);
    // Permissions come from the source, with the owner's execute bit added.
    return QFile::copy(from, to)
           && QFile::setPermissions(to, QFile::permissions(from) | QFileDevice::ExeOwner);
}
