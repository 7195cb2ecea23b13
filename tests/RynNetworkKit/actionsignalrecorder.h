/*
 * Turns the signals of one object into a flat list of strings that a test can compare in one step.
 * The constructor attaches a QSignalSpy to each signal. emitted() renders what the spies hold,
 * grouped by signal in declaration order rather than in the order the signals were emitted.
 * clear() empties every spy between phases of a test.
 */
#pragma once

#include <QMetaMethod>
#include <QObject>
#include <QSignalSpy>
#include <QStringList>

#include <memory>
#include <vector>

// Records every signal an object declares itself, each emission written as
// "name(arg|arg)" with list arguments joined by ",".
class ActionSignalRecorder
{
public:
    explicit ActionSignalRecorder(QObject *object)
    {
        const QMetaObject *meta = object->metaObject();
        // Starting at methodOffset() skips the methods inherited from base classes, such as
        // QObject's destroyed(), so only signals declared by the object's own class are recorded.
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() != QMetaMethod::Signal)
                continue;
            names << QString::fromLatin1(method.name());
            // The spies are held by pointer because QSignalSpy cannot be copied. The names and
            // spies vectors stay index-aligned, so spy i belongs to names[i].
            spies.push_back(std::make_unique<QSignalSpy>(object, method));
        }
    }

    int signalCount() const { return int(spies.size()); }

    QStringList emitted() const
    {
        QStringList all;
        for (size_t i = 0; i < spies.size(); ++i) {
            for (const QList<QVariant> &arguments : *spies[i]) {
                QStringList texts;
                for (const QVariant &argument : arguments) {
                    // A string list argument such as {"a","b"} becomes "a,b". Other values go
                    // through QVariant::toString, which gives an empty text for types it cannot
                    // convert.
                    texts << (argument.userType() == QMetaType::QStringList
                                  ? argument.toStringList().join(QLatin1Char(','))
                                  : argument.toString());
                }
                all << names.at(int(i)) + QLatin1Char('(') + texts.join(QLatin1Char('|'))
                           + QLatin1Char(')');
            }
        }
        return all;
    }

    void clear()
    {
        for (auto &spy : spies)
            spy->clear();
    }

private:
    QStringList names;
    std::vector<std::unique_ptr<QSignalSpy>> spies;
};
