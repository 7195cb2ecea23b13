#pragma once

#include "modalanswerer.h"

#include <QString>
#include <QStringList>

#include <memory>

// Reads and closes the next message box: `text` gets its words without the markup, as the
// user reads them.
std::unique_ptr<ModalAnswerer> readMessageBox(QString *text, int timeoutMs = 5000);

// What a message box showed: its title, its content as given (markup included) and the
// buttons the user could see.
struct SeenMessageBox
{
    QString title;
    QString content;
    QStringList buttons;

    // The content's words without the markup.
    QString text() const;
};

// Notes the next message box and closes it with its OK button.
std::unique_ptr<ModalAnswerer> readMessageBox(SeenMessageBox *seen, int timeoutMs = 5000);
