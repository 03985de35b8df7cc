#pragma once
#include <QByteArray>
#include <QString>

// Reading and writing the operator's local text files. Text is written as
// UTF-8 without a byte order mark; reading detects the encoding.

// The UTF-8 structure of the bytes: lead bytes and the count of their
// continuation bytes. Overlong forms, surrogates and values above U+10FFFF
// are not rejected. Empty bytes are valid.
bool isValidUtf8(const QByteArray &bytes);

// The bytes as UTF-8 text up to the first zero byte.
QString utf8UpToZero(const QByteArray &bytes);

// The file's text: a byte order mark of UTF-8, UTF-16 or UTF-32 decides the
// encoding; otherwise valid UTF-8 is read as such (up to the first zero
// byte); otherwise the fallback codec decodes it. *ok is false when the file
// cannot be opened or the fallback codec is unknown; an empty file is ok.
QString readTextFileAsUtf8(const QString &path, bool *ok, const char *fallbackCodec);

// Whether the bytes are text in the encodings read above: no zero byte, no
// control character but tab, line feed, form feed and carriage return, and
// every byte of a text neither marked nor UTF-8 one that Windows-1251
// defines (all but 98). Marked UTF-16 and UTF-32 are judged by their
// characters.
bool isPlainText(const QByteArray &bytes);

// The file's bytes as UTF-8 up to the first zero byte; empty when it cannot be opened.
QString readUtf8File(const QString &path);

// Writes the text as UTF-8 (no byte order mark), replacing the file.
// A file that cannot be opened is skipped: false, and nothing else happens.
bool writeUtf8File(const QString &path, const QString &text);
