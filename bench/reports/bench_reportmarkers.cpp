// Translates the event markers of a 20 MB report text as a report reply does
// (one pass over the text) and, beside it, by replacing each marker of the
// table in turn, with the Russian translation loaded; prints both times.
#include "creport.h"
#include "reportfixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <QTranslator>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTranslator russian;
    const bool loaded = russian.load(QStringLiteral("ru_RU"), app.applicationDirPath() + QStringLiteral("/../translations"))
        && QCoreApplication::installTranslator(&russian);

    // A generated document with a marker in every few hundred characters.
    ReportFixtureOptions options;
    options.rows = 10000;
    options.levels = 3;
    const QString document = QString::fromUtf8(ReportFixture::document(options));
    const QStringList markers = CReport::markers();
    QString text;
    text.reserve(20 * 1024 * 1024 + document.size());
    int next = 0;
    while (text.size() < 20 * 1024 * 1024) {
        for (int at = 0; at < document.size() && text.size() < 20 * 1024 * 1024; at += 300) {
            text += document.midRef(at, 300);
            text += markers.at(next++ % markers.size());
        }
    }

    QElapsedTimer timer;
    timer.start();
    const QString onePass = CReport::translateMarkers(text);
    const qint64 onePassMs = timer.elapsed();

    timer.restart();
    QString sequential = text;
    for (const QString &marker : markers) {
        QString key = marker.mid(1, marker.size() - 2);
        if (key == QLatin1String("false") || key == QLatin1String("true"))
            key[0] = key.at(0).toUpper();
        sequential.replace(marker, QCoreApplication::translate("CReport", key.toUtf8().constData()));
    }
    const qint64 sequentialMs = timer.elapsed();

    QTextStream out(stdout);
    out << "Russian loaded: " << (loaded ? "yes" : "no") << "\n"
        << "text: " << text.size() * 2 / (1024 * 1024) << " MB in memory, " << text.size() << " characters, " << next
        << " markers\n"
        << "one pass:    " << onePassMs << " ms (target <= 300 ms)\n"
        << "table order: " << sequentialMs << " ms\n"
        << "same result: " << (onePass == sequential ? "yes" : "NO") << "\n";
    return onePass == sequential ? 0 : 1;
}
