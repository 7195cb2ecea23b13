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
    select(page);
    isReload = true;
    return requestedPage;
}

int RynPagingState::pageUp()
{
    isReload = false;
    requestedPage = currentPage > 1 ? currentPage - 1 : 1;
    return requestedPage;
}

int RynPagingState::pageDown()
{
    isReload = false;
    requestedPage = currentPage + 1;
    return requestedPage;
}

RynPagingState::Reply RynPagingState::replied(bool hasRows)
{
    if (!hasRows && isReload && requestedPage > 1) {
        reload(requestedPage - 1);
        return AskBefore;
    }
    isReload = false;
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
