#pragma once

#include "rynwidgetkit_global.h"

class QDialog;
class QString;

// A question or dialog asked for the account logged in now. F12 reaches the login dialog over
// it; another account's login answers it with no, so nothing is done under that account, and
// so does the end of the login (logged in elsewhere, a login whose result is unknown).
RYNWIDGETKIT_EXPORT int execForThisAccount(QDialog &dialog);

// A box that tells of the end of the login in force (logged in elsewhere, a login whose result
// is unknown) speaks for that login only: a login that succeeds while it is open ends it
// unanswered. False then, and the new login stays.
RYNWIDGETKIT_EXPORT bool execForThisLogin(QDialog &dialog);

// The alert box of `text` (as LumoGlobalFunction::alertMessage shows it), run as above.
RYNWIDGETKIT_EXPORT bool alertForThisLogin(const QString &text);
