#include "rynpagingstate.h"

int RynPagingState::select(int page)
{
    isNewSelect = true;
    currentPage = page;
    requestedPage = page;
    return requestedPage;
}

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
    Reply reply = Keep;
    if (hasRows) {
        currentPage = requestedPage;
        reply = ShowRows;
    } else if (isNewSelect) {
        currentPage = 1;
        reply = Clear;
    }
    isNewSelect = false;
    return reply;
}
