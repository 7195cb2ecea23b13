/*
 * Declares, as QString constants, the relative paths of the server requests, plus three exported
 * lists that group those paths by which part of the kit reads the reply. A reply is matched to its
 * request by the path text alone, so each value here must stay distinct. Each constant is a
 * namespace-scope const and so has internal linkage in C++, giving every including file its own
 * copy, while the extern lists are shared.
 */
#pragma once

#include "rynnetworkkit_global.h"

#include <QString>
#include <QStringList>

// Every server request is named by one of these paths; the server echoes the path as the
// JSONP callback name, so the same constant names the reply. The constant's name is also
// the "LOG_OPTION" key of "DebugOption.ini" for the replies the cache handles.

const QString URL_Request_Sync                         = QStringLiteral("sync.html"); // 0
// The trailing numbers count the constants in declaration order, 0 at sync.html to 45 at
// trade/take.html.
const QString URL_Request_Update                       = QStringLiteral("update.html"); // 1
// A bare name and a folder of that name differ: "market.html" is not any "market/…" path.
const QString URL_Request_Market_Info                  = QStringLiteral("market.html"); // 2
const QString URL_Request_Message                      = QStringLiteral("message.html"); // 3
// A nested path keeps its slash in the echoed callback name, so the reply's name before "(" is the
// whole "market/check.html".
const QString URL_Request_Market_Check                 = QStringLiteral("market/check.html"); // 4
const QString URL_Request_Market_Composite             = QStringLiteral("market/composite.html"); // 5
const QString URL_Request_Market_Collection            = QStringLiteral("market/collection.html"); // 6
const QString URL_Request_Market_List                  = QStringLiteral("market/list.html"); // 7
const QString URL_Request_Collection_Item              = QStringLiteral("collection/item.html"); // 8
const QString URL_Request_Collection_Trade             = QStringLiteral("collection/trade.html"); // 9
// Named under Collection, yet the path lies under market/ beside the other market requests.
const QString URL_Request_Collection_LatestList        = QStringLiteral("market/latest-list.html"); // 10
const QString URL_Request_Collection_Type              = QStringLiteral("collection/type.html"); // 11
const QString URL_Request_Market_Jit                   = QStringLiteral("market/jit.html"); // 12
const QString URL_Request_Market_Day                   = QStringLiteral("market/day.html"); // 13
const QString URL_Request_Market_Week                  = QStringLiteral("market/week.html"); // 14
const QString URL_Request_Market_Month                 = QStringLiteral("market/month.html"); // 15
const QString URL_Request_Market_Detail                = QStringLiteral("market/detail.html"); // 16
const QString URL_Request_MyAccount                    = QStringLiteral("myaccount.html"); // 17
const QString URL_Request_Cap                          = QStringLiteral("cap.html"); // 18
const QString URL_Request_Gather                       = QStringLiteral("myaccount/gather.html"); // 19
const QString URL_Request_RevokeList                   = QStringLiteral("revoke.html"); // 20
const QString URL_Request_Action_GetOptions            = QStringLiteral("myaccount/optional.html"); // 21
const QString URL_Request_Action_AddOption             = QStringLiteral("myaccount/append.html"); // 22
const QString URL_Request_Action_RemoveOption          = QStringLiteral("myaccount/remove.html"); // 23
const QString URL_Request_Select_DelegateToday         = QStringLiteral("myaccount/entrust.html"); // 24
const QString URL_Request_Select_DelegateRecord        = QStringLiteral("myaccount/his-entrust.html"); // 25
// DealRecord's myaccount/trade.html and InMoney's pay/trade.html differ only in folder, so they
// name different replies.
const QString URL_Request_Select_DealRecord            = QStringLiteral("myaccount/trade.html"); // 26
// ApplyRecord asks myaccount/hold.html, while ApplyList further down asks hold/list.html.
const QString URL_Request_Select_ApplyRecord           = QStringLiteral("myaccount/hold.html"); // 27
const QString URL_Request_Select_DeliveryRecord        = QStringLiteral("myaccount/take-list.html"); // 28
const QString URL_Request_Select_MoneyFlow             = QStringLiteral("pay/list.html"); // 29
const QString URL_Request_Action_Login                 = QStringLiteral("login.html"); // 30
const QString URL_Request_Action_Register              = QStringLiteral("reg.html"); // 31
const QString URL_Request_Action_Register_SendCode     = QStringLiteral("reg/send.html"); // 32
// The password change uses the forget/ pair: validate here, send for the code on the next line.
const QString URL_Request_Action_ChangePasswd          = QStringLiteral("forget/validate.html"); // 33
const QString URL_Request_Action_ChangePasswd_SendCode = QStringLiteral("forget/send.html"); // 34
const QString URL_Request_Action_bankCard              = QStringLiteral("pay/qrcode.html"); // 35
const QString URL_Request_Action_InMoney_SendCode      = QStringLiteral("pay/send.html"); // 36
const QString URL_Request_Action_InMoney               = QStringLiteral("pay/trade.html"); // 37
const QString URL_Request_Action_OutMoney              = QStringLiteral("pay/cash-deal.html"); // 38
const QString URL_Request_Action_ApplyList             = QStringLiteral("hold/list.html"); // 39
const QString URL_Request_Action_getURL_INOUT          = QStringLiteral("pay/hx.html"); // 40
// Buy, sell, revoke and the delivery cancel below share the trade/ folder.
const QString URL_Request_Action_Trade_Buy             = QStringLiteral("trade/buy.html"); // 41
const QString URL_Request_Action_Trade_Sell            = QStringLiteral("trade/sell.html"); // 42
const QString URL_Request_Action_Trade_Revoke          = QStringLiteral("trade/revoke.html"); // 43
// Delivery lies under myaccount/ and its cancel under trade/, so the two share only the file name
// take.html.
const QString URL_Request_Action_Delivery              = QStringLiteral("myaccount/take.html"); // 44
const QString URL_Request_Action_DeliveryCancel        = QStringLiteral("trade/take.html"); // 45

// Replies the access manager reads itself before passing them on; the position matters:
// 0 "sync.html" (server time, connected state), 1 "login.html" (login key).
RYNNETWORKKIT_EXPORT extern const QStringList specialReplyPaths;
// The 31 paths whose replies the reply cache handles.
RYNNETWORKKIT_EXPORT extern const QStringList cacheHandledPaths;
// The 16 paths whose replies the user-action results handle.
RYNNETWORKKIT_EXPORT extern const QStringList actionPaths;
