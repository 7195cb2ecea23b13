#pragma once

#include "rynwidgetkit_global.h"

class QDialog;

// A question or dialog asked for the account logged in now. F12 reaches the login dialog over
// it; another account's login answers it with no, so nothing is done under that account.
RYNWIDGETKIT_EXPORT int execForThisAccount(QDialog &dialog);
