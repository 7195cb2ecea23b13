/*
 * Draws placeholder PNGs fixed by an MD5 digest of the given text, so the same text always gives
 * the same picture. The bank badge is a coloured square beside four bars. The code picture is a 25
 * by 25 module grid with three corner finder squares; its other modules come from digest bits.
 */
#include "simpicture.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImage>

namespace {

QByteArray pngOf(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

void fillRect(QImage& image, int x, int y, int w, int h, QRgb colour)
{
    // Drawing stops at the right and bottom edges of the image.
    for (int row = y; row < y + h && row < image.height(); ++row) {
        for (int col = x; col < x + w && col < image.width(); ++col)
            image.setPixel(col, row, colour);
    }
}

bool finderModule(int x, int y, int size)
{
    const auto inFinder = [](int fx, int fy) {
        if (fx < 0 || fy < 0 || fx > 6 || fy > 6)
            return -1;
        const bool ring = fx == 0 || fy == 0 || fx == 6 || fy == 6;
        const bool core = fx >= 2 && fx <= 4 && fy >= 2 && fy <= 4;
        return ring || core ? 1 : 0;
    };
    // The corners are top left, top right and bottom left. The first corner whose 7 by 7 square
    // holds the point decides: dark on the outer ring and on the 3 by 3 core.
    for (const auto& corner : {qMakePair(0, 0), qMakePair(size - 7, 0), qMakePair(0, size - 7)}) {
        const int hit = inFinder(x - corner.first, y - corner.second);
        if (hit >= 0)
            return hit == 1;
    }
    return false;
}

bool inFinderArea(int x, int y, int size)
{
    // The 8 by 8 areas include a one-module border around each finder, which finderModule leaves
    // white.
    return (x < 8 && y < 8) || (x >= size - 8 && y < 8) || (x < 8 && y >= size - 8);
}

} // namespace

QByteArray SimPicture::bankPicture(const QString& name)
{
    const QByteArray digest = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Md5);
    // Each channel is half a digest byte plus an offset, so red stays within 64 to 191 and green
    // and blue within 32 to 159.
    const QRgb colour = qRgb(uchar(digest[0]) / 2 + 64, uchar(digest[1]) / 2 + 32, uchar(digest[2]) / 2 + 32);
    QImage image(160, 48, QImage::Format_RGB32);
    image.fill(qRgb(255, 255, 255));
    fillRect(image, 4, 4, 40, 40, colour);
    for (int i = 0; i < 4; ++i)
        fillRect(image, 52, 10 + i * 8, 100 - (uchar(digest[3 + i]) % 40), 4, colour);
    return pngOf(image);
}

QByteArray SimPicture::codePicture(const QString& text)
{
    const int size = 25;
    const int scale = 6;
    QByteArray bits;
    // 625 modules need 79 bytes; five 16-byte digests, taken with round numbers 0 to 4, give 80.
    for (int round = 0; bits.size() < size * size / 8 + 1; ++round)
        bits += QCryptographicHash::hash(text.toUtf8() + QByteArray::number(round), QCryptographicHash::Md5);
    // Four blank modules border each side: 33 modules of 6 pixels make 198 pixels square.
    QImage image((size + 8) * scale, (size + 8) * scale, QImage::Format_RGB32);
    image.fill(qRgb(255, 255, 255));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const int n = y * size + x;
            const bool dark = inFinderArea(x, y, size) ? finderModule(x, y, size)
                                                       : (uchar(bits[n / 8]) >> (n % 8)) & 1;
            if (dark)
                fillRect(image, (x + 4) * scale, (y + 4) * scale, scale, scale, qRgb(0, 0, 0));
        }
    }
    return pngOf(image);
}
