#pragma once

#include <QByteArray>
#include <QString>

typedef struct evp_pkey_st EVP_PKEY;

// The server's RSA key pair: loaded from the data folder, or generated there on first start.
// Only the public half ever leaves the server (written as PEM SubjectPublicKeyInfo).
class SimKeyPair
{
public:
    SimKeyPair();
    ~SimKeyPair();
    SimKeyPair(const SimKeyPair&) = delete;
    SimKeyPair& operator=(const SimKeyPair&) = delete;

    static QString keyFileName();

    bool loadOrCreate(const QString& dataFolder, int bits, QString* error);
    bool isValid() const;
    int bits() const;
    QByteArray publicKeyPem() const;
    bool writePublicKey(const QString& path, QString* error) const;

    // One PKCS#1 v1.5 block; ok is false for anything that is not a well-padded block of our key.
    QByteArray decrypt(const QByteArray& cipher, bool* ok) const;

private:
    bool load(const QString& file, QString* error);
    bool generate(const QString& file, int bits, QString* error);

    EVP_PKEY* m_key = nullptr;
};
