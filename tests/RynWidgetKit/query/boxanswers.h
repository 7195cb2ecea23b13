#pragma once

// Answers the modal windows that come one after another (questions, notices, dialogs run
// with exec()) and keeps what each showed, so a test can follow a whole exchange.

#include "modalanswerer.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include "widgetparts.h"
#include <QTimer>

#include <functional>
#include <memory>

class BoxAnswers
{
public:
    // Each modal window in turn gets the next answer; once they run out, boxes are accepted.
    using Answer = std::function<void(QDialog *)>;

    static Answer ok() { return [](QDialog *box) { click(box, "pushButton_accept"); }; }
    static Answer cancel() { return [](QDialog *box) { click(box, "pushButton_reject"); }; }

    explicit BoxAnswers(QList<Answer> answers = {})
        : pending(std::move(answers))
    {
        arm();
    }

    // The plain text of each message box, in order; a dialog that is not a message box
    // adds its object name.
    QStringList texts;
    QStringList titles;

private:
    static void click(QDialog *box, const char *name)
    {
        if (auto *button = box->findChild<QPushButton *>(QLatin1String(name)))
            button->click();
    }

    void arm()
    {
        answerer = std::make_unique<ModalAnswerer>([this](QWidget *modal) {
            auto *box = qobject_cast<QDialog *>(modal);
            auto *content = modal->findChild<QLabel *>(QStringLiteral("label_content"));
            if (content) {
                texts << plainText(content->text()).trimmed();
                titles << modal->findChild<QLabel *>(QStringLiteral("label_title"))->text();
            } else {
                texts << modal->objectName();
                titles << QString();
            }
            // The next window may open as soon as this one is answered.
            QTimer::singleShot(0, &guard, [this] { arm(); });
            const Answer answer = pending.isEmpty() ? ok() : pending.takeFirst();
            if (box)
                answer(box);
        }, 20000);
    }

    QList<Answer> pending;
    QObject guard;
    std::unique_ptr<ModalAnswerer> answerer;
};
