#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// The client installed in a temporary folder as a user has it: the three real programs, the
// installed version, the key file and the update server's address. The programs the update
// chain starts run detached, so they are seen from outside, through /proc. The client the
// chain hands over to waits on its platform dialog, which nobody can click in the offscreen
// platform: a journey ends it by its process id once it has seen it.
class JourneyInstallation
{
public:
    struct Program
    {
        qint64 pid = 0;
        QString name;            // its file, relative to the installation folder
        QStringList arguments;
    };

    JourneyInstallation();
    // Ends whatever of the installation still runs.
    ~JourneyInstallation();
    Q_DISABLE_COPY(JourneyInstallation)

    // The programs of `binFolder`, "Update.json" with `version`, the update server's address
    // and the key file; false when something cannot be written.
    bool install(const QString &binFolder, const QString &version, const QString &updateServer,
                 const QString &keyFile);
    bool setUpdateServer(const QString &address);

    QString path(const QString &name = QString()) const;
    // A folder beside the installation for what a test builds (releases, packages).
    QString workFolder(const QString &name) const;

    // Starts the client as a user does, without argument, and waits for it to end (the
    // event loop does not run meanwhile); its exit code, or -1. What it and the programs it
    // leads to write goes to the log.
    int startAsUser();
    QString log() const;

    QList<Program> running() const;
    // Waits, the event loop running, until the client runs with "MainUpdated" and nothing
    // else of the installation does.
    bool waitForHandedOverClient(int timeoutMs = 30000) const;
    // Ends every program of the installation by its id and waits until they are gone.
    bool endAll() const;

private:
    QTemporaryDir root;
};

// The updater's steps in this process, as its program runs them, with this program's folder
// as the installation: version 1.0.0 and a recorder as its client, which notes each start.
namespace UpdaterHere {

// A file of this program's folder.
QString path(const QString &name = QString());
// False when something cannot be written.
bool install(const QString &updateServer);
// Removes what install() and a run leave.
void remove();
// The updater's exit code, from the event loop as in its program; -1 after a minute.
int run();

} // namespace UpdaterHere

// The starts a recorder noted in `folder`, one line each: its arguments, tab-separated.
QStringList recordedStarts(const QString &folder);
