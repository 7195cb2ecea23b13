#include "rynrequestcrypto.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QMutex>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <memory>

namespace {

// PKCS#1 v1.5 padding takes 11 bytes of every block.
const int pkcs1PaddingBytes = 11;

struct BioCloser { void operator()(BIO *bio) const { BIO_free(bio); } };
struct KeyFreer { void operator()(EVP_PKEY *key) const { EVP_PKEY_free(key); } };
struct CtxFreer { void operator()(EVP_PKEY_CTX *ctx) const { EVP_PKEY_CTX_free(ctx); } };

using KeyPtr = std::unique_ptr<EVP_PKEY, KeyFreer>;

KeyPtr decodePublicKey(const QByteArray &pem)
{
    std::unique_ptr<BIO, BioCloser> memory(BIO_new_mem_buf(pem.constData(), int(pem.size())));
    KeyPtr key(memory ? PEM_read_bio_PUBKEY(memory.get(), nullptr, nullptr, nullptr) : nullptr);
    if (!key || EVP_PKEY_get_base_id(key.get()) != EVP_PKEY_RSA)
        return nullptr;
    return key;
}

// The file is read on every call, so a new key counts from the next request; decoding the
// PEM text is what costs, so the key of the last text read is kept for as long as the file
// holds that same text.
KeyPtr readPublicKey(const QString &keyFilePath, RynRequestCrypto::Failure *failure)
{
    QFile file(keyFilePath);
    if (!file.open(QIODevice::ReadOnly)) {
        *failure = RynRequestCrypto::Failure::KeyFileUnreadable;
        return nullptr;
    }
    const QByteArray pem = file.readAll();
    struct Decoded
    {
        QByteArray pem;
        KeyPtr key;
    };
    // Never freed: the library's own clean-up at exit may run before any destructor here.
    static Decoded *const last = new Decoded;
    static QBasicMutex lock;
    const QMutexLocker locker(&lock);
    if (!last->key || last->pem != pem) {
        last->key = decodePublicKey(pem);
        last->pem = last->key ? pem : QByteArray();
    }
    if (!last->key) {
        *failure = RynRequestCrypto::Failure::KeyUnusable;
        return nullptr;
    }
    EVP_PKEY_up_ref(last->key.get());
    return KeyPtr(last->key.get());
}

QByteArray encryptOneBlock(EVP_PKEY *key, const QByteArray &plain)
{
    std::unique_ptr<EVP_PKEY_CTX, CtxFreer> ctx(EVP_PKEY_CTX_new(key, nullptr));
    if (!ctx || EVP_PKEY_encrypt_init(ctx.get()) <= 0
        || EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) <= 0)
        return QByteArray();
    const auto *in = reinterpret_cast<const unsigned char *>(plain.constData());
    size_t outLength = 0;
    if (EVP_PKEY_encrypt(ctx.get(), nullptr, &outLength, in, size_t(plain.size())) <= 0)
        return QByteArray();
    QByteArray cipher(int(outLength), Qt::Uninitialized);
    if (EVP_PKEY_encrypt(ctx.get(), reinterpret_cast<unsigned char *>(cipher.data()), &outLength,
                         in, size_t(plain.size())) <= 0)
        return QByteArray();
    cipher.resize(int(outLength));
    return cipher;
}

} // namespace

namespace RynRequestCrypto {

QString encryptWithPublicKey(const QString &keyFilePath, const QString &plain, Failure *failure)
{
    Failure ignored = Failure::Encrypted;
    Failure &why = failure ? *failure : ignored;
    why = Failure::Encrypted;
    const QString emptyNotNull = QLatin1String("");

    const KeyPtr key = readPublicKey(keyFilePath, &why);
    if (!key)
        return emptyNotNull;
    const QByteArray bytes = plain.toUtf8();
    // One block only: longer text is refused rather than split, as the server reads one block.
    if (bytes.size() > EVP_PKEY_get_size(key.get()) - pkcs1PaddingBytes) {
        why = Failure::TooLongForOneBlock;
        return emptyNotNull;
    }
    const QByteArray cipher = encryptOneBlock(key.get(), bytes);
    if (cipher.isEmpty()) {
        why = Failure::KeyUnusable;
        return emptyNotNull;
    }
    return QString::fromLatin1(cipher.toBase64());
}

int maxPlainBytes(const QString &keyFilePath)
{
    Failure why = Failure::Encrypted;
    const KeyPtr key = readPublicKey(keyFilePath, &why);
    return key ? EVP_PKEY_get_size(key.get()) - pkcs1PaddingBytes : -1;
}

QString md5Hex(const QString &text)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

QString escapeForQuery(const QString &base64)
{
    QString escaped = base64;
    escaped.replace(QLatin1Char('/'), QLatin1String("%2F"));
    escaped.replace(QLatin1Char('+'), QLatin1String("%2B"));
    return escaped;
}

} // namespace RynRequestCrypto
