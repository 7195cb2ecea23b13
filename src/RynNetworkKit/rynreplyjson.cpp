#include "rynreplyjson.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonParseError>

#include <algorithm>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

namespace {

// One key of an object: its text as the parser will hold it, in UTF-8.
struct Key
{
    const char *data;
    size_t size;
    quint64 hash;

    bool operator==(const Key &other) const
    {
        return hash == other.hash && size == other.size && std::memcmp(data, other.data, size) == 0;
    }
    bool operator<(const Key &other) const
    {
        if (size != other.size)
            return size < other.size;
        return std::memcmp(data, other.data, size) < 0;
    }
};

// The keys of one open object in a small open-addressing table that grows with them. Keys
// built to collide in the hash would make its probes quadratic: once a probe runs long, the
// object's keys are compared by sorting when it closes instead, which no choice of keys slows.
struct Frame
{
    bool object = false;
    bool expectKey = false;
    bool crowded = false;
    std::vector<Key> keys;
    std::vector<int> table; // index into keys, -1 for a free slot; size a power of two

    void open(bool isObject)
    {
        object = isObject;
        expectKey = isObject;
        crowded = false;
        // Back to the first size: clearing a wide object's table for each small object that
        // follows it at this depth would cost its whole size every time.
        if (!keys.empty()) {
            keys.clear();
            table.assign(64, -1);
        }
    }

    // False when the object already holds the key.
    bool add(const Key &key)
    {
        if (crowded) {
            keys.push_back(key);
            return true;
        }
        if (table.size() < 2 * (keys.size() + 1))
            grow();
        const size_t longestProbe = 64;
        const size_t mask = table.size() - 1;
        size_t slot = size_t(key.hash) & mask;
        for (size_t probe = 0; probe < longestProbe; ++probe, slot = (slot + 1) & mask) {
            const int index = table[slot];
            if (index < 0) {
                table[slot] = int(keys.size());
                keys.push_back(key);
                return true;
            }
            if (keys[size_t(index)] == key)
                return false;
        }
        crowded = true;
        keys.push_back(key);
        return true;
    }

    // For a crowded object, a key it holds twice; null when none.
    const Key *repeated()
    {
        if (!crowded)
            return nullptr;
        std::sort(keys.begin(), keys.end());
        const auto at = std::adjacent_find(keys.begin(), keys.end());
        return at == keys.end() ? nullptr : &*at;
    }

    void grow()
    {
        table.assign(std::max<size_t>(64, table.size() * 2), -1);
        const size_t mask = table.size() - 1;
        for (size_t i = 0; i < keys.size(); ++i) {
            size_t slot = size_t(keys[i].hash) & mask;
            while (table[slot] >= 0)
                slot = (slot + 1) & mask;
            table[slot] = int(i);
        }
    }
};

quint64 fnv1a(const char *data, size_t size)
{
    quint64 hash = 14695981039346656037ULL;
    for (size_t i = 0; i < size; ++i) {
        hash ^= uchar(data[i]);
        hash *= 1099511628211ULL;
    }
    return hash;
}

void appendUtf8(std::string &out, uint cp)
{
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xc0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3f));
    } else if (cp < 0x10000) {
        out += char(0xe0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3f));
        out += char(0x80 | (cp & 0x3f));
    } else {
        out += char(0xf0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3f));
        out += char(0x80 | ((cp >> 6) & 0x3f));
        out += char(0x80 | (cp & 0x3f));
    }
}

// Four hex digits at p; -1 when they are not.
int hex4(const char *p, const char *end)
{
    if (end - p < 4)
        return -1;
    int value = 0;
    for (int i = 0; i < 4; ++i) {
        const char c = p[i];
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0)
            return -1;
        value = value * 16 + digit;
    }
    return value;
}

// A key's text with its escapes decoded as Qt's parser decodes them (an unknown escape
// stands for the character itself, a surrogate pair for one character), so "a" and
// "\u0061" are one key. Text the parser refuses may decode to anything.
std::string decoded(const char *p, const char *end)
{
    std::string out;
    out.reserve(size_t(end - p));
    while (p < end) {
        const char c = *p++;
        if (c != '\\' || p == end) {
            out += c;
            continue;
        }
        const char escaped = *p++;
        switch (escaped) {
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
            int cp = hex4(p, end);
            if (cp < 0)
                return out;
            p += 4;
            if (cp >= 0xd800 && cp < 0xdc00 && end - p >= 6 && p[0] == '\\' && p[1] == 'u') {
                const int low = hex4(p + 2, end);
                if (low >= 0xdc00 && low < 0xe000) {
                    cp = 0x10000 + ((cp - 0xd800) << 10) + (low - 0xdc00);
                    p += 6;
                }
            }
            appendUtf8(out, uint(cp));
            break;
        }
        default:
            appendUtf8(out, uchar(escaped));
        }
    }
    return out;
}

// The closing quote of the string whose text starts at p, end when there is none; tells
// whether the text holds an escape.
const char *closingQuote(const char *p, const char *end, bool *escaped)
{
    *escaped = false;
    while (p < end) {
        if (*p == '"')
            return p;
        if (*p == '\\') {
            *escaped = true;
            if (++p == end)
                break;
        }
        ++p;
    }
    return end;
}

// The bytes that matter to the key scan: quotes and the structure around keys.
struct StructuralBytes
{
    bool is[256] = {};

    StructuralBytes()
    {
        for (const char c : {'"', '{', '}', '[', ']', ','})
            is[uchar(c)] = true;
    }
};

const StructuralBytes structuralBytes;

bool isRepeated(const Key *repeated, QString *key)
{
    if (repeated && key)
        *key = QString::fromUtf8(repeated->data, int(repeated->size));
    return repeated != nullptr;
}

QString shortened(const QString &text)
{
    const int most = 64;
    return text.size() <= most ? text : text.left(most) + QStringLiteral("...");
}

} // namespace

bool RynReplyJson::hasRepeatedKey(const QByteArray &json, QString *key)
{
    // Deeper text is refused by the parser (its limit is 1024 levels) before it is read.
    const size_t deepest = 4096;
    std::vector<Frame> frames;
    size_t depth = 0;
    std::deque<std::string> decodedKeys;

    const char *p = json.constData();
    const char *const end = p + json.size();
    while (p < end) {
        while (p < end && !structuralBytes.is[uchar(*p)])
            ++p;
        if (p == end)
            break;
        const char c = *p++;
        switch (c) {
        case '"': {
            const char *const text = p;
            bool escaped = false;
            const char *const quote = closingQuote(p, end, &escaped);
            p = quote < end ? quote + 1 : end;
            if (depth == 0 || !frames[depth - 1].expectKey)
                break;
            Frame &frame = frames[depth - 1];
            frame.expectKey = false;
            Key found { text, size_t(quote - text), 0 };
            if (escaped) {
                decodedKeys.push_back(decoded(text, quote));
                found.data = decodedKeys.back().data();
                found.size = decodedKeys.back().size();
            }
            found.hash = fnv1a(found.data, found.size);
            if (!frame.add(found)) {
                if (key)
                    *key = QString::fromUtf8(found.data, int(found.size));
                return true;
            }
            break;
        }
        case '{':
        case '[':
            if (depth == deepest) {
                p = end;
                break;
            }
            if (frames.size() == depth)
                frames.emplace_back();
            frames[depth++].open(c == '{');
            break;
        case '}':
        case ']':
            if (depth > 0 && isRepeated(frames[--depth].repeated(), key))
                return true;
            break;
        case ',':
            if (depth > 0 && frames[depth - 1].object)
                frames[depth - 1].expectKey = true;
            break;
        default:
            break;
        }
    }
    // Objects left open by a cut-off text, or above text too deep to read.
    while (depth > 0) {
        if (isRepeated(frames[--depth].repeated(), key))
            return true;
    }
    return false;
}

QJsonObject RynReplyJson::read(const QByteArray &json, const QString &path, Verdict *verdict)
{
    if (verdict)
        *verdict = Read;
    if (json.size() > maxReplyBytes) {
        qDebug().noquote() << "reply too large, read as unreadable:" << path << json.size()
                           << "bytes";
        if (verdict)
            *verdict = TooLarge;
        return QJsonObject();
    }
    QByteArray text = json;
    for (bool cleaned = false;; cleaned = true) {
        QString key;
        if (hasRepeatedKey(text, &key)) {
            qDebug().noquote() << "reply with a repeated key, read as unreadable:" << path
                               << shortened(key);
            if (verdict)
                *verdict = RepeatedKey;
            return QJsonObject();
        }
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(text, &error);
        if (error.error != QJsonParseError::IllegalUTF8String || cleaned)
            return document.object();
        // Read as the text decoder reads it: every bad sequence becomes U+FFFD, which may
        // make two keys one, so the cleaned text is checked again.
        text = QString::fromUtf8(json).toUtf8();
    }
}

QString RynReplyJson::compact(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}
