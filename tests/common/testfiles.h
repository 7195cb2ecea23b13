#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

// Every entry under `root`, hidden ones included, by its path relative to `root`: a file's
// SHA-256, "<dir>" for a folder and "<link> target" for a link (never followed). Two equal
// maps mean the two trees hold the same names and bytes.
QMap<QString, QByteArray> folderHashes(const QString &root);

// Writes `content` to `path`, creating its folders; false when that fails.
bool writeTestFile(const QString &path, const QByteArray &content);

// Copies a program file, replacing `to`, and keeps it executable; false when that fails.
bool copyProgram(const QString &from, const QString &to);
