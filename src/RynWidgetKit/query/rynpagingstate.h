#pragma once

#include "rynwidgetkit_global.h"

// The page numbers of a paged record query. A new query asks for its first page; a page turn
// asks for the page next to the one shown, so turns made before a reply arrives ask for the
// same page again. The reply that comes is taken as the answer to whatever was asked last.
// The page number shown changes only with the rows it belongs to.
class RYNWIDGETKIT_EXPORT RynPagingState
{
public:
    // What a reply does to the table.
    enum Reply {
        ShowRows,   // the reply's rows replace the table
        Clear,      // an empty first page of a new query: the table empties
        Keep,       // an empty answer to a page turn (past the last page): nothing changes
        AskBefore   // an empty page past the first of a new query or a reload: the page before
                    // is asked (the server may have fewer pages than when it was shown, or the
                    // user turned on before the query's first page came)
    };

    // A new query for `page`; gives the page to ask for.
    int select(int page);
    // The page the user was looking at, asked again after an action whose answer was lost:
    // a new query for `page` whose empty answer goes to the page before. The number shown
    // stays until rows come.
    int reload(int page);
    // The page before the one shown, or page 1 again on page 1.
    int pageUp();
    // The page after the one shown, without upper bound.
    int pageDown();
    Reply replied(bool hasRows);
    // The server refused what was asked: the rows and the number shown stay, and nothing more
    // is owed to the request.
    void refused();

    bool isNewSelect = false;
    // A reload waits for its answer; a new query ends it, a page turn is asked in its place.
    bool isReload = false;
    int currentPage = 1;
    int requestedPage = 1;
};
