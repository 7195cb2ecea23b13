/*
 * Answers the account paths listed by paths(): login, verification codes, registration, password
 * change and the account reply. answer() dispatches by path. Each handler reads call.params,
 * checks them against the shared account book in the context, and returns the context's ok or fail
 * object. Registration and password change spend a code that sendCode issued, and they call
 * context.changed() after editing the book.
 */
#include "simsessionhandlers.h"

#include "simcents.h"

#include <QDebug>
#include <QJsonArray>
#include <QRegularExpression>

namespace {

bool validPhone(const QString &tel)
{
    // Eleven digits starting with 1.
    static const QRegularExpression form(QStringLiteral("^1\\d{10}$"));
    return form.match(tel).hasMatch();
}

bool validPassword(const QString &password)
{
    // Six to twenty characters, none of them whitespace.
    static const QRegularExpression form(QStringLiteral("^\\S{6,20}$"));
    return form.match(password).hasMatch();
}

} // namespace

SimSessionHandlers::SimSessionHandlers(SimAccountContext &context)
    : context(context)
{
}

QStringList SimSessionHandlers::paths()
{
    return {"login.html", "reg/send.html", "reg.html", "forget/send.html",
            "forget/validate.html", "myaccount.html"};
}

QJsonObject SimSessionHandlers::answer(const SimAccountCall &call)
{
    if (call.path == QLatin1String("login.html"))
        return login(call);
    if (call.path == QLatin1String("reg/send.html"))
        return sendCode(call, true);
    if (call.path == QLatin1String("forget/send.html"))
        return sendCode(call, false);
    if (call.path == QLatin1String("reg.html"))
        return registerAccount(call);
    if (call.path == QLatin1String("forget/validate.html"))
        return changePassword(call);
    // Every path not matched above, "myaccount.html" included, gets the account reply.
    return myAccount(call);
}

QJsonObject SimSessionHandlers::login(const SimAccountCall &call)
{
    const QString tel = call.params.value("tel").toString();
    SimAccount *account = context.book.find(tel);
    // An unknown phone and a wrong password get the same message.
    if (!account || !account->checkPassword(call.params.value("password").toString()))
        return SimAccountContext::fail(QStringLiteral("手机号或密码错误"));
    // The session key goes back as "pcKey", which later calls pass to loggedIn.
    const QString key = context.book.openSession(tel);
    return SimAccountContext::ok({{"pcKey", key},
                                  {"banker", QJsonArray::fromStringList(account->banker)}});
}

QJsonObject SimSessionHandlers::sendCode(const SimAccountCall &call, bool forRegistration)
{
    const QString tel = call.params.value("tel").toString();
    if (!validPhone(tel))
        return SimAccountContext::fail(QStringLiteral("请输入11位手机号"));
    const bool known = context.book.find(tel) != nullptr;
    if (forRegistration && known)
        return SimAccountContext::fail(QStringLiteral("该手机号已注册"));
    if (!forRegistration && !known)
        return SimAccountContext::fail(QStringLiteral("该手机号未注册"));
    const QString purpose = forRegistration ? QStringLiteral("reg") : QStringLiteral("pwd");
    // The code is filed under "reg:" or "pwd:" plus the phone, so a code issued for registration
    // cannot change a password.
    const QString code = context.book.codes().issue(purpose + ':' + tel, 4);
    // No phone network here: the code goes to the server's log for the tester to read.
    qInfo().noquote() << QStringLiteral("simserver: %1 code for %2: %3")
                             .arg(forRegistration ? "registration" : "password", tel, code);
    return SimAccountContext::ok();
}

QJsonObject SimSessionHandlers::registerAccount(const SimAccountCall &call)
{
    const QString tel = call.params.value("tel").toString();
    const QString password = call.params.value("pwd").toString();
    const QString referee = call.params.value("rec").toString();
    if (!validPhone(tel))
        return SimAccountContext::fail(QStringLiteral("请输入11位手机号"));
    if (context.book.find(tel))
        return SimAccountContext::fail(QStringLiteral("该手机号已注册"));
    if (!validPassword(password))
        return SimAccountContext::fail(QStringLiteral("密码为6-20位"));
    // The referee is optional, but a given referee must be a registered phone.
    if (!referee.isEmpty() && !context.book.find(referee))
        return SimAccountContext::fail(QStringLiteral("推荐人手机号不存在"));
    // The code is checked after every other rule, so a request refused earlier never reaches
    // take().
    if (!context.book.codes().take("reg:" + tel, call.params.value("code").toString()))
        return SimAccountContext::fail(QStringLiteral("验证码错误或已过期"));
    SimAccount account;
    account.tel = tel;
    account.setPassword(password);
    // Only the phone and the password are set on the new account here.
    context.book.add(account);
    context.changed();
    return SimAccountContext::ok();
}

QJsonObject SimSessionHandlers::changePassword(const SimAccountCall &call)
{
    const QString tel = call.params.value("tel").toString();
    const QString password = call.params.value("pwd").toString();
    SimAccount *account = context.book.find(tel);
    // Unlike registration, the phone's format is not checked here; an unknown phone is refused
    // first.
    if (!account)
        return SimAccountContext::fail(QStringLiteral("该手机号未注册"));
    if (!validPassword(password))
        return SimAccountContext::fail(QStringLiteral("请输入6-20位密码"));
    if (!context.book.codes().take("pwd:" + tel, call.params.value("code").toString()))
        return SimAccountContext::fail(QStringLiteral("验证码错误或已过期"));
    account->setPassword(password);
    context.changed();
    return SimAccountContext::ok();
}

QJsonObject SimSessionHandlers::myAccount(const SimAccountCall &call)
{
    QJsonObject refusal;
    // loggedIn fills the refusal when the key gives no account.
    SimAccount *account = context.loggedIn(call.pcKey, call.path, &refusal);
    if (!account)
        return refusal;
    // "remainder_money" is read as a whole number: the yuan, cents cut off.
    return SimAccountContext::ok({{"account", account->accountNo}, {"phone", account->tel},
                                  {"name", account->name},
                                  {"remainder_money", int(account->money / 100)},
                                  {"isOpen", 1}, {"team_auth", 0}});
}
