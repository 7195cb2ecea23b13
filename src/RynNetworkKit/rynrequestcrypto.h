#pragma once

#include "rynnetworkkit_global.h"

#include <QString>

// The encryption and signing steps of a server request, kept apart from the network code
// so they can be checked on their own.
namespace RynRequestCrypto {

// Why encryptWithPublicKey failed; Encrypted when it did not.
enum class Failure { Encrypted, KeyFileUnreadable, KeyUnusable, TooLongForOneBlock };

// Encrypts `plain` (UTF-8) as one RSA block with PKCS#1 v1.5 padding under the public key
// (PEM, SubjectPublicKeyInfo) in `keyFilePath`, read anew on every call (the decoded key is
// kept while the file holds the same text). Gives the cipher bytes in standard Base64, or an
// empty (not null) text when the key file cannot be read, holds no RSA key, or the text does
// not fit one block (key size in bytes minus 11).
RYNNETWORKKIT_EXPORT QString encryptWithPublicKey(const QString &keyFilePath,
                                                  const QString &plain,
                                                  Failure *failure = nullptr);

// The largest plain text in bytes one block of the key in `keyFilePath` takes; -1 when the
// file holds no usable RSA key.
RYNNETWORKKIT_EXPORT int maxPlainBytes(const QString &keyFilePath);

// MD5 of the UTF-8 bytes as 32 lower-case hex digits.
RYNNETWORKKIT_EXPORT QString md5Hex(const QString &text);

// The Base64 text as the query carries it: "/" as "%2F", then "+" as "%2B"; the "="
// padding stays.
RYNNETWORKKIT_EXPORT QString escapeForQuery(const QString &base64);

} // namespace RynRequestCrypto
