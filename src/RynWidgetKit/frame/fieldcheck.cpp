/*
 * Prompts of passing checks are left as they were, so an older message stays until overwritten.
 */
#include "fieldcheck.h"

#include <QLabel>

bool FieldCheck::allPass(std::initializer_list<FieldCheck> checks)
{
    for (const FieldCheck &check : checks) {
        if (check.fails) {
            check.prompt->setText(check.text);
            return false;
        }
    }
    return true;
}
