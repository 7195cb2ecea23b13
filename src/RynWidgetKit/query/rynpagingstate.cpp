#include "rynpagingstate.h"

int RynPagingState::select(int page)
{
    isNewSelect = true;
    isReload = false;
    currentPage = page;
    requestedPage = page;
    return requestedPage;
}

int RynPagingState::reload(int page)
{
    isNewSelect = true;
    isReload = true;
    requestedPage = page;
    return requestedPage;
}

// A turn made while a reload waits is asked in its place: it is still owed until answered.
int RynPagingState::pageUp()
{
    requestedPage = currentPage > 1 ? currentPage - 1 : 1;
    return requestedPage;
}

int RynPagingState::pageDown()
{
    requestedPage = currentPage + 1;
    return requestedPage;
}

RynPagingState::Reply RynPagingState::replied(bool hasRows)
{
    // Whether the query has rows is known only at its first page.
    if (!hasRows && isNewSelect && requestedPage > 1) {
        --requestedPage;
        return AskBefore;
    }
    isReload = false;
    Reply reply = Keep;
    if (hasRows) {
        currentPage = requestedPage;
        reply = ShowRows;
    } else if (isNewSelect) {
        currentPage = 1;
        requestedPage = 1;
        reply = Clear;
    } else {
        // Past the last page: what is asked is what shows.
        requestedPage = currentPage;
    }
    isNewSelect = false;
    return reply;
}

void RynPagingState::refused()
{
    isReload = false;
    isNewSelect = false;
    requestedPage = currentPage;
}
