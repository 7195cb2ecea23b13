#pragma once

#include <QByteArray>
#include <QJsonObject>

// The JSON object of a fixture written as server JSON text; a fixture that does not parse
// as an object stops the test program, since every check after it would be meaningless.
QJsonObject jsonFixture(const QByteArray &text);

// The fixture `text` with each key of `changes` put in (a null stays null), as compact text.
QByteArray jsonFixtureWith(const QByteArray &text, const QByteArray &changes);
