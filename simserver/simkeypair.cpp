/*
 * Keeps one RSA private key as an OpenSSL EVP_PKEY owned by the object. loadOrCreate either reads
 * the PEM file in the data folder or generates a new key and saves it there. Until that succeeds,
 * bits, publicKeyPem, writePublicKey and decrypt give empty or zero results. Each path that
 * installs a key frees the previous one first, and the destructor frees the last, so at most one
 * key is held. PEM text passes through in-memory BIOs, and files are written through QSaveFile, so
 * a failed write is never committed.
 */
#include "simkeypair.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

namespace {

QByteArray bioBytes(BIO* bio)
{
    // BIO_get_mem_data points into the BIO's own buffer; the QByteArray copies those bytes, so the
    // result stays usable after the caller frees the BIO.
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    return QByteArray(data, int(size));
}

} // namespace

SimKeyPair::SimKeyPair() = default;

SimKeyPair::~SimKeyPair()
{
    EVP_PKEY_free(m_key);
}

QString SimKeyPair::keyFileName()
{
    return QStringLiteral("server-key.pem");
}

bool SimKeyPair::loadOrCreate(const QString& dataFolder, int bits, QString* error)
{
    // mkpath also succeeds when the folder already exists. Every failure path writes to *error, so
    // callers must pass a non-null pointer.
    if (!QDir().mkpath(dataFolder)) {
        *error = QStringLiteral("cannot create the data folder %1").arg(dataFolder);
        return false;
    }
    const QString file = QDir(dataFolder).filePath(keyFileName());
    // An existing file is always loaded and never replaced, even when it is unreadable. In that
    // case bits is not used.
    if (QFileInfo::exists(file))
        return load(file, error);
    return generate(file, bits, error);
}

bool SimKeyPair::isValid() const
{
    return m_key != nullptr;
}

int SimKeyPair::bits() const
{
    return m_key ? EVP_PKEY_get_bits(m_key) : 0;
}

bool SimKeyPair::load(const QString& file, QString* error)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1").arg(file);
        return false;
    }
    const QByteArray pem = in.readAll();
    BIO* bio = BIO_new_mem_buf(pem.constData(), pem.size());
    // Reads the first private key in the text, with no passphrase callback.
    EVP_PKEY* key = PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    // A parseable key of another type is rejected like a parse failure. EVP_PKEY_free accepts
    // null, so the same cleanup serves both cases.
    if (!key || EVP_PKEY_get_base_id(key) != EVP_PKEY_RSA) {
        EVP_PKEY_free(key);
        *error = QStringLiteral("%1 holds no RSA private key").arg(file);
        return false;
    }
    // The old key is swapped out only after the new one passed every check, so a failed load keeps
    // whatever key was held.
    EVP_PKEY_free(m_key);
    m_key = key;
    return true;
}

bool SimKeyPair::generate(const QString& file, int bits, QString* error)
{
    // Accepts 1024 to 8192 bits inclusive; 2048 passes, 512 is refused before any generation work.
    if (bits < 1024 || bits > 8192) {
        *error = QStringLiteral("unsupported key size %1").arg(bits);
        return false;
    }
    EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", size_t(bits));
    if (!key) {
        *error = QStringLiteral("RSA key generation failed");
        return false;
    }
    BIO* bio = BIO_new(BIO_s_mem());
    // Written with no cipher, so the saved PEM is unencrypted.
    PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
    const QByteArray pem = bioBytes(bio);
    BIO_free(bio);

    QSaveFile out(file);
    // A short write is caught by comparing sizes. commit() replaces the target only after the
    // whole text was written.
    if (!out.open(QIODevice::WriteOnly) || out.write(pem) != pem.size() || !out.commit()) {
        EVP_PKEY_free(key);
        *error = QStringLiteral("cannot write %1").arg(file);
        return false;
    }
    // Restricts the committed file to owner read/write; the result of this call is not checked.
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EVP_PKEY_free(m_key);
    m_key = key;
    return true;
}

QByteArray SimKeyPair::publicKeyPem() const
{
    // An empty result means no key; writePublicKey relies on this to report "no key loaded".
    if (!m_key)
        return QByteArray();
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PUBKEY(bio, m_key);
    const QByteArray pem = bioBytes(bio);
    BIO_free(bio);
    return pem;
}

bool SimKeyPair::writePublicKey(const QString& path, QString* error) const
{
    const QByteArray pem = publicKeyPem();
    if (pem.isEmpty()) {
        *error = QStringLiteral("no key loaded");
        return false;
    }
    // The result is not checked; if the folder cannot be made, open() below fails and reports the
    // path.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(pem) != pem.size() || !out.commit()) {
        *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    return true;
}

QByteArray SimKeyPair::decrypt(const QByteArray& cipher, bool* ok) const
{
    *ok = false;
    // The cipher must be exactly the modulus length, e.g. 256 bytes for a 2048-bit key; any other
    // size returns empty with ok false before OpenSSL is called.
    if (!m_key || cipher.size() != EVP_PKEY_get_size(m_key))
        return QByteArray();
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new(m_key, nullptr);
    if (!ctx)
        return QByteArray();
    QByteArray plain;
    if (EVP_PKEY_decrypt_init(ctx) > 0 && EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING) > 0) {
        // Newer libraries hide padding errors behind random output; a stand-in wants the error.
        EVP_PKEY_CTX_ctrl_str(ctx, "rsa_pkcs1_implicit_rejection", "0");
        const auto* in = reinterpret_cast<const unsigned char*>(cipher.constData());
        size_t size = 0;
        // The first call, with a null output, only reports an upper bound for the size. The second
        // call writes the plain text and lowers size to its real length, so the array is resized
        // twice.
        if (EVP_PKEY_decrypt(ctx, nullptr, &size, in, size_t(cipher.size())) > 0) {
            plain.resize(int(size));
            auto* outBytes = reinterpret_cast<unsigned char*>(plain.data());
            if (EVP_PKEY_decrypt(ctx, outBytes, &size, in, size_t(cipher.size())) > 0) {
                plain.resize(int(size));
                *ok = true;
            } else {
                // On failure the caller gets an empty array together with ok false.
                plain.clear();
            }
        }
    }
    // The context is freed on every path once it was created.
    EVP_PKEY_CTX_free(ctx);
    return plain;
}
