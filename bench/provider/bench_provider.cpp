// Figures of the provider's text files and JSON tables: the UTF-8 check, the
// encoding detection of a large file in UTF-8, in Windows-1251 and with a
// UTF-16 mark, and a table of rows built from a large JSON array.
#include "pageutils.h"
#include "textfiles.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTextCodec>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// The best of three runs, in milliseconds.
double bestOfThree(const std::function<void()> &work)
{
    // Larger than any real time, so the first run always replaces it.
    double best = 1e300;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer timer;
        timer.start();
        // The work runs three times, so it has to give the same result each time; what it stores
        // outside is left by the last run.
        work();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

QByteArray sampleText(int megabytes)
{
    const QString line = QString::fromUtf8("Иванов Иван Иванович, пропуск 0042, Main office\n");
    QString text;
    // Counted in UTF-8 bytes, 73 a line, because a Cyrillic letter takes two; the reserve below
    // counts characters, 48 a line. Division rounds down, so the sample ends with a whole line
    // just below the size asked for.
    const int lines = megabytes * 1024 * 1024 / line.toUtf8().size();
    text.reserve(lines * line.size());
    for (int i = 0; i < lines; ++i)
        text += line;
    return text.toUtf8();
}

// The path is returned even if the file could not be opened.
QString writeFile(const QTemporaryDir &directory, const QString &name, const QByteArray &bytes)
{
    const QString path = directory.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Text that is not a number reads as 0 and is raised to 1, as are negative values.
    const int megabytes = argc > 1 ? std::max(1, atoi(argv[1])) : 16;
    const int rows = argc > 2 ? std::max(1, atoi(argv[2])) : 100000;
    QTemporaryDir directory;

    const QByteArray utf8 = sampleText(megabytes);
    const QString text = QString::fromUtf8(utf8);
    // The same text differs in size by encoding: a line of 73 bytes in UTF-8 takes 48 here and 96
    // in UTF-16.
    const QByteArray cp1251 = QTextCodec::codecForName("Windows-1251")->fromUnicode(text);
    // The codec writes the byte order mark itself.
    const QByteArray utf16 = QTextCodec::codecForName("UTF-16LE")->fromUnicode(text);
    const double mb = utf8.size() / 1048576.0;

    bool valid = false;
    const double check = bestOfThree([&] { valid = isValidUtf8(utf8); });
    std::printf("UTF-8 check of %.1f MB: %.1f ms (%.0f MB/s), valid %d\n", mb, check, mb / check * 1000, valid);

    struct Case
    {
        const char *name;
        QByteArray bytes;
    };
    for (const Case &sample : { Case { "UTF-8", utf8 }, Case { "Windows-1251", cp1251 }, Case { "UTF-16 mark", utf16 } }) {
        const QString path = writeFile(directory, sample.name, sample.bytes);
        bool ok = false;
        int length = 0;
        const double read = bestOfThree([&] { length = readTextFileAsUtf8(path, &ok, "Windows-1251").size(); });
        // The rate is taken over each file's own bytes, so it compares the encodings by bytes
        // read, not by characters.
        std::printf("read %-12s %.1f MB: %.1f ms (%.0f MB/s), %d characters, ok %d\n", sample.name,
            sample.bytes.size() / 1048576.0, read, sample.bytes.size() / 1048576.0 / read * 1000, length, ok);
    }

    QJsonArray array;
    // The order matters: the rows written as arrays below carry no names and have to follow it.
    const QJsonArray names { "id", "name", "district", "card", "active" };
    for (int i = 0; i < rows; ++i) {
        // Both row forms are mixed so that the figure covers each: odd rows are plain arrays, such
        // as 3, Person 3, 3, 00423, true, and even rows are objects with named values.
        if (i % 2)
            array.append(QJsonArray { i, "Person " + QString::number(i), i % 2000, "0042" + QString::number(i), true });
        else
            array.append(QJsonObject { { "id", i }, { "name", "Person " + QString::number(i) }, { "district", i % 2000 },
                { "card", "0042" + QString::number(i) }, { "active", true } });
    }
    int bytes = 0;
    const double table = bestOfThree([&] { bytes = byteArrayFromJson(array, names).size(); });
    // The byte count comes from the last of the three runs.
    std::printf("byteArrayFromJson of %d rows x 5: %.1f ms, %d bytes\n", rows, table, bytes);
    return 0;
}
