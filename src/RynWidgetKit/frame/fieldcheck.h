#pragma once

#include "rynwidgetkit_global.h"

#include <QString>

#include <initializer_list>

class QLabel;

// One check of a typed field before anything is sent: when it fails, its text goes into
// the prompt label beside the field.
struct RYNWIDGETKIT_EXPORT FieldCheck
{
    bool fails;
    QLabel *prompt;
    QString text;

    // Shows the first failing check and answers whether all passed.
    static bool allPass(std::initializer_list<FieldCheck> checks);
};
