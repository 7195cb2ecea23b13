/*
 * Connects to each signal that the source's own class declares. A QSignalSpy keeps the signal's
 * arguments, and the record slot turns each emission into one "name(args)" entry.
 */
#include "signallog.h"

#include <QMetaMethod>
#include <QSignalSpy>

// A signal with default arguments also appears shortened; only the full form is wanted.
static bool isShortenedForm(const QMetaObject *meta, const QMetaMethod &method)
{
    // Only signals of the source's own class are searched, so inherited ones are never logged. For
    // a signal changed(int, bool = false), the form changed(int) is found to be shorter and is
    // skipped.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod other = meta->method(i);
        if (other.methodType() == QMetaMethod::Signal && other.name() == method.name()
            && other.parameterCount() > method.parameterCount())
            return true;
    }
    return false;
}

SignalLog::SignalLog(QObject *source)
{
    const QMetaObject *meta = source->metaObject();
    // The slot is looked up by its signature, so renaming record() breaks every connection.
    const QMetaMethod recorder = metaObject()->method(metaObject()->indexOfSlot("record()"));
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() != QMetaMethod::Signal || isShortenedForm(meta, method))
            continue;
        // The spy is connected first, so it holds the arguments when record() runs.
        spies.insert(i, new QSignalSpy(source, method));
        connect(source, method, this, recorder);
    }
}

SignalLog::~SignalLog()
{
    qDeleteAll(spies);
}

QStringList SignalLog::entries() const
{
    return log;
}

QStringList SignalLog::take()
{
    // take() returns the log and empties it, so later calls show only newer signals.
    const QStringList out = log;
    log.clear();
    return out;
}

void SignalLog::record()
{
    // The sender's signal index is the same absolute index the spies are keyed by.
    const int index = senderSignalIndex();
    QSignalSpy *spy = spies.value(index);
    QStringList args;
    if (spy && !spy->isEmpty()) {
        // Taking the first entry consumes it, so the next emission of the same signal reads its
        // own arguments. Arguments convert through toString(), so a type with no string form shows
        // as empty. For example, an entry reads "changed(3,true)".
        for (const QVariant &arg : spy->takeFirst())
            args.append(arg.toString());
    }
    const QMetaMethod method = sender()->metaObject()->method(index);
    log.append(QString::fromLatin1(method.name()) + QLatin1Char('(') + args.join(QLatin1Char(','))
               + QLatin1Char(')'));
}
