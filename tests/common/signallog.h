#pragma once

#include <QHash>
#include <QObject>
#include <QStringList>

class QSignalSpy;

// Records every signal that the source's own class declares, in emission order, as
// "name(arg,arg)", so a test can compare what was announced and in which order.
class SignalLog : public QObject
{
    Q_OBJECT

public:
    explicit SignalLog(QObject *source);
    ~SignalLog() override;

    QStringList entries() const;
    QStringList take();

private Q_SLOTS:
    void record();

private:
    QHash<int, QSignalSpy *> spies;
    QStringList log;
};
