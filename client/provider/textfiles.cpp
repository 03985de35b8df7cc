/*
 * Decodes local text files to QString and writes them back as UTF-8, with stateless functions that
 * hold the whole file in memory. Reading tries the surest evidence first: the byte order mark,
 * then the UTF-8 structure, then the caller's fallback codec. The plain-text check branches on the
 * same first two tests, so both judge a file by the same encoding.
 */
#include "textfiles.h"

#include <QFile>
#include <QTextCodec>

bool isValidUtf8(const QByteArray &bytes)
{
    const int size = bytes.size();
    int index = 0;
    while (index < size) {
        const auto lead = static_cast<unsigned char>(bytes.at(index));
        int continuation = 0;
        if (lead < 0x80)
            continuation = 0;
        else if ((lead & 0xE0) == 0xC0)
            continuation = 1;
        else if ((lead & 0xF0) == 0xE0)
            continuation = 2;
        else if ((lead & 0xF8) == 0xF0)
            continuation = 3;
        else
            return false; // a lone continuation byte or 11111xxx
        // Checked before the loop below, which would otherwise read past the end: E2 82 alone
        // needs two continuation bytes, 0 + 2 >= 2, so it is rejected.
        if (index + continuation >= size && continuation > 0)
            return false; // cut off by the end
        for (int next = 1; next <= continuation; ++next) {
            const auto byte = static_cast<unsigned char>(bytes.at(index + next));
            if ((byte & 0xC0) != 0x80)
                return false;
        }
        index += continuation + 1;
    }
    return true;
}

QString utf8UpToZero(const QByteArray &bytes)
{
    const int zero = bytes.indexOf('\0');
    return QString::fromUtf8(zero < 0 ? bytes : bytes.left(zero));
}

namespace {

bool isTextControl(uint code)
{
    return code == '\t' || code == '\n' || code == '\f' || code == '\r';
}

} // namespace

bool isPlainText(const QByteArray &bytes)
{
    // A marked text is judged after decoding, since UTF-16 holds zero bytes even for Latin
    // letters. Malformed input decodes to U+FFFD and fails as well.
    if (QTextCodec *marked = QTextCodec::codecForUtfText(bytes, nullptr)) {
        const QString text = marked->toUnicode(bytes);
        for (QChar c : text) {
            const uint code = c.unicode();
            if ((code < 0x20 && !isTextControl(code)) || code == 0x7f || code == QChar::ReplacementCharacter)
                return false;
        }
        return true;
    }
    const bool utf8 = isValidUtf8(bytes);
    for (char byte : bytes) {
        const auto code = uint(static_cast<unsigned char>(byte));
        if ((code < 0x20 && !isTextControl(code)) || code == 0x7f)
            return false;
        // In valid UTF-8 the byte 98 is an ordinary continuation, as in D0 98 for U+0418, so it is
        // refused only outside UTF-8.
        if (!utf8 && code == 0x98)
            return false;
    }
    return true;
}

QString readTextFileAsUtf8(const QString &path, bool *ok, const char *fallbackCodec)
{
    // Cleared first, so that an early return reports failure unless its branch sets the flag.
    if (ok)
        *ok = false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray bytes = file.readAll();
    file.close();
    if (bytes.isEmpty()) {
        if (ok)
            *ok = true;
        return QString();
    }
    // Only a byte order mark selects a codec here; the default for none is null.
    if (QTextCodec *marked = QTextCodec::codecForUtfText(bytes, nullptr)) {
        if (ok)
            *ok = true;
        return marked->toUnicode(bytes);
    }
    if (isValidUtf8(bytes)) {
        if (ok)
            *ok = true;
        return utf8UpToZero(bytes);
    }
    // A null codec name ends like an unknown one: empty text and *ok false.
    if (QTextCodec *fallback = fallbackCodec ? QTextCodec::codecForName(fallbackCodec) : nullptr) {
        if (ok)
            *ok = true;
        return fallback->toUnicode(bytes);
    }
    return QString();
}

QString readUtf8File(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray bytes = file.readAll();
    file.close();
    return utf8UpToZero(bytes);
}

bool writeUtf8File(const QString &path, const QString &text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.write(text.toUtf8());
    file.close();
    return true;
}
