// Draws the placeholder pictures listed in <resources>/pictures.txt and rewrites
// <resources>/resources.qrc. Run by hand: rynpicturegen <resources folder>

#include <QColor>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QTextStream>

#include <cstdio>

namespace {

// One line of the list after parsing: the resource path, the pixel size, the fill colour, and the
// label, which is every word from the fifth on.
struct Picture
{
    QString resourcePath; // ":/icons/..."
    QSize size;
    QColor colour;
    QString label;
};

// Prints the message to stderr and returns false, so a caller can report and fail in one statement
// with return fail(...).
bool fail(const QString &message)
{
    std::fprintf(stderr, "rynpicturegen: %s\n", qPrintable(message));
    return false;
}

bool parseLine(const QString &line, Picture *picture)
{
    // simplified() collapses runs of whitespace into single spaces, so split gives one field per
    // word and the label comes back with single spaces. For example, ":/icons/ok.png 64 32 #2a7
    // Buy  now" gives a 64x32 picture in #2a7 labelled "Buy now".
    const QStringList fields = line.simplified().split(QLatin1Char(' '));
    if (fields.size() < 5)
        return false;
    bool widthOk = false;
    bool heightOk = false;
    picture->resourcePath = fields.at(0);
    // toInt yields 0 and clears the flag on a non-number. A zero or negative side also fails,
    // through isEmpty().
    picture->size = QSize(fields.at(1).toInt(&widthOk), fields.at(2).toInt(&heightOk));
    // QColor accepts a colour name or a #-hex form. Anything else gives an invalid colour and
    // rejects the line.
    picture->colour = QColor(fields.at(3));
    picture->label = fields.mid(4).join(QLatin1Char(' '));
    return widthOk && heightOk && !picture->size.isEmpty() && picture->colour.isValid()
           && picture->resourcePath.startsWith(QLatin1String(":/"))
           && !picture->resourcePath.contains(QLatin1String(".."))
           && picture->resourcePath.endsWith(QLatin1String(".png"));
}

// Stops at the first malformed or repeated line. Entries appended before that stay in the vector,
// but main then exits without writing anything.
bool readList(const QString &listPath, QVector<Picture> *pictures)
{
    QFile file(listPath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return fail(QStringLiteral("cannot read %1").arg(listPath));
    QTextStream in(&file);
    in.setCodec("UTF-8");
    QSet<QString> seen;
    // number counts every line, skipped ones included, so an error message points at the real line
    // of the file.
    for (int number = 1; !in.atEnd(); ++number) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        Picture picture;
        if (!parseLine(line, &picture))
            return fail(QStringLiteral("%1:%2: expected <:/path.png> <width> <height> <colour> <label>")
                            .arg(listPath).arg(number));
        // Repeats are found by comparing the exact path string.
        if (seen.contains(picture.resourcePath))
            return fail(QStringLiteral("%1:%2: %3 listed twice").arg(listPath).arg(number).arg(picture.resourcePath));
        seen.insert(picture.resourcePath);
        pictures->append(picture);
    }
    return true;
}

// The largest font, up to two thirds of the height and 48 pixels, whose label fits the width.
QFont fittedFont(const QString &label, const QSize &size)
{
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    // Starts at the smaller of 48 and two thirds of the height, rounded down (height 30 gives 20
    // px), and steps down to the first size that fits. If none fits, the font ends at 7 px. Below
    // height 11 the loop never runs and the font keeps its default size.
    for (int pixels = qMin(48, size.height() * 2 / 3); pixels > 6; --pixels) {
        font.setPixelSize(pixels);
        // The width minus 4 leaves two pixels of margin on each side.
        if (QFontMetrics(font).horizontalAdvance(label) <= size.width() - 4)
            break;
    }
    return font;
}

// A label "frame:<title>" draws a dialog's background instead: a white body inside a
// 6-pixel frame and a 45-pixel title band in the colour, the title white at the band's left.
QImage drawFrame(const Picture &picture, const QString &title)
{
    QImage image(picture.size, QImage::Format_ARGB32);
    image.fill(picture.colour);
    QPainter painter(&image);
    // On a 400x300 image the white body covers (6,45) to (393,293), 388x249 pixels, leaving the
    // colour as the frame and the title band.
    painter.fillRect(image.rect().adjusted(6, 45, -6, -6), Qt::white);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(Qt::white);
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    font.setPixelSize(18);
    painter.setFont(font);
    // The text box spans the 45-pixel band, inset 16 pixels on both sides.
    painter.drawText(QRect(16, 0, image.width() - 32, 45), Qt::AlignLeft | Qt::AlignVCenter, title);
    return image;
}

// Larger than any button (the biggest are 240x240): a window's background.
bool isBackground(const QSize &size)
{
    // Either side alone over 300 is enough.
    return size.width() > 300 || size.height() > 300;
}

QImage draw(const Picture &picture)
{
    // Frame labels skip the outline, the ink choice and the size test below.
    const QString framePrefix = QStringLiteral("frame:");
    if (picture.label.startsWith(framePrefix))
        return drawFrame(picture, picture.label.mid(framePrefix.size()));
    QImage image(picture.size, QImage::Format_ARGB32);
    image.fill(picture.colour);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(picture.colour.darker(150));
    // Shrinking the rectangle by one keeps the outline inside the image.
    painter.drawRect(image.rect().adjusted(0, 0, -1, -1));
    // Light fills get dark ink, others white. White (lightness 1.0) gets dark ink; pure red (0.5)
    // gets white.
    const bool light = picture.colour.lightnessF() > 0.6;
    QColor ink = light ? QColor(16, 17, 25) : QColor(Qt::white);
    if (isBackground(picture.size)) {
        // Windows put fields, values and codes over a background: its label stays out of
        // their way, small and faint in the bottom-right corner.
        ink.setAlpha(110);
        painter.setPen(ink);
        QFont font(QStringLiteral("WenQuanYi Micro Hei"));
        font.setPixelSize(12);
        painter.setFont(font);
        painter.drawText(image.rect().adjusted(8, 8, -8, -6), Qt::AlignRight | Qt::AlignBottom,
                         picture.label);
        return image;
    }
    painter.setPen(ink);
    painter.setFont(fittedFont(picture.label, picture.size));
    painter.drawText(image.rect(), Qt::AlignCenter, picture.label);
    return image;
}

bool writePictures(const QDir &root, const QVector<Picture> &pictures)
{
    for (const Picture &picture : pictures) {
        // mid(2) drops ":/", so ":/icons/a.png" is written to <root>/icons/a.png.
        const QString filePath = root.filePath(picture.resourcePath.mid(2));
        // The first failure stops the run. Pictures already saved stay on disk and resources.qrc
        // is not rewritten.
        if (!QDir().mkpath(QFileInfo(filePath).absolutePath()) || !draw(picture).save(filePath, "PNG"))
            return fail(QStringLiteral("cannot write %1").arg(filePath));
    }
    return true;
}

bool writeQrc(const QDir &root, const QVector<Picture> &pictures)
{
    QStringList files;
    for (const Picture &picture : pictures)
        files << picture.resourcePath.mid(2);
    // Every file under qsss, at any depth, goes into the qrc as a path relative to the root. A
    // missing qsss folder adds nothing.
    QDirIterator styles(root.filePath(QStringLiteral("qsss")), QDir::Files, QDirIterator::Subdirectories);
    while (styles.hasNext())
        files << root.relativeFilePath(styles.next());
    // Sorting makes the qrc independent of the list's order and the file system's order.
    files.sort();

    QFile qrc(root.filePath(QStringLiteral("resources.qrc")));
    if (!qrc.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Truncate))
        return fail(QStringLiteral("cannot write %1").arg(qrc.fileName()));
    QTextStream out(&qrc);
    out << "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/\">\n";
    for (const QString &file : qAsConst(files))
        out << "    <file>" << file << "</file>\n";
    out << "</qresource>\n</RCC>\n";
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    // Without a display the tool still draws. A platform the user set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A QGuiApplication must exist before fonts and text painting are used.
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: rynpicturegen <resources folder>\n");
        // Exit code 2 marks a usage error and 1 a failed run.
        return 2;
    }
    const QDir root(QFileInfo(arguments.at(1)).absoluteFilePath());
    QVector<Picture> pictures;
    // The steps run in order and stop at the first failure, so resources.qrc only changes once
    // every picture is written.
    if (!readList(root.filePath(QStringLiteral("pictures.txt")), &pictures)
        || !writePictures(root, pictures) || !writeQrc(root, pictures))
        return 1;
    std::printf("%d pictures and resources.qrc written to %s\n", int(pictures.size()),
                qPrintable(root.absolutePath()));
    return 0;
}
