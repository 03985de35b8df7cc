// Shows a report document in the report browser, in a window of its own.
//   report_viewer_demo <doc.json>               the document of a file
//   report_viewer_demo --fixture ROWS LEVELS    a generated document
// With --grab FILE.png [--at FRACTION] the view is scrolled to that fraction
// of the report (0.5 by default), grabbed into the file and the program ends;
// it fails when the picture shows no pinned header. With --charts N the
// generated document has N charts (pie, ring, histogram, ... in turn), and
// the program fails when the picture shows no chart.
#include "creportbackend.h"
#include "creportbrowser.h"
#include "creportmapindex.h"
#include "creportscrollarea.h"
#include "creportscroller.h"
#include "reportfixture.h"

#include <QApplication>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QQuickView>
#include <QTimer>

#include <cstdio>

namespace {
int fail(const char *text)
{
    std::fprintf(stderr, "report_viewer_demo: %s\n", text);
    return 1;
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QByteArray document;
    QString grabFile;
    double at = 0.5;
    int charts = 0;
    // The charts option may come before or after the fixture.
    for (int i = 0; i + 1 < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--charts"))
            charts = args.at(i + 1).toInt();
    }
    for (int i = 0; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--fixture") && i + 2 < args.size()) {
            ReportFixtureOptions options;
            options.rows = args.at(i + 1).toInt();
            options.levels = args.at(i + 2).toInt();
            options.charts = charts;
            document = ReportFixture::document(options);
            i += 2;
        } else if (args.at(i) == QLatin1String("--charts") && i + 1 < args.size()) {
            ++i;
        } else if (args.at(i) == QLatin1String("--grab") && i + 1 < args.size()) {
            grabFile = args.at(++i);
        } else if (args.at(i) == QLatin1String("--at") && i + 1 < args.size()) {
            at = args.at(++i).toDouble();
        } else {
            QFile file(args.at(i));
            if (!file.open(QIODevice::ReadOnly))
                return fail("the document cannot be read");
            document = file.readAll();
        }
    }
    if (document.isEmpty())
        return fail("usage: report_viewer_demo <doc.json> | --fixture ROWS LEVELS [--charts N] [--grab FILE.png [--at FRACTION]]");

    QQuickView view;
    view.setColor(Qt::white);
    view.resize(1000, 700);
    auto *browser = new CReportBrowser(view.contentItem());
    browser->setSize(QSizeF(view.width(), view.height()));
    QObject::connect(&view, &QWindow::widthChanged, browser, [&] { browser->setWidth(view.width()); });
    QObject::connect(&view, &QWindow::heightChanged, browser, [&] { browser->setHeight(view.height()); });
    QObject::connect(browser, &CReportBrowser::error, [](const QString &caption, const QString &text) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(caption), qPrintable(text));
    });
    int result = 0;
    QObject::connect(browser, &CReportBrowser::ready, [&] {
        if (grabFile.isEmpty())
            return;
        CReportScroller *vertical = browser->scrollArea()->verticalScroller();
        const double travel = vertical->height() - 3 - vertical->handle()->height();
        vertical->scrollAt(1 + travel * at);
        // Two frames later the scrolled report is on screen.
        QTimer::singleShot(500, &view, [&] {
            const QImage image = view.grabWindow();
            if (!image.save(grabFile))
                result = fail("the picture cannot be saved");
            const CReportBackend *engine = browser->engine();
            const CReportMapIndex *header = engine->headerIndex();
            if (charts > 0) {
                // The charts at the top: strongly coloured pixels of bars and slices.
                int coloured = 0;
                for (int y = 0; y < image.height(); ++y) {
                    for (int x = 0; x < image.width(); ++x) {
                        const QColor c = image.pixelColor(x, y);
                        coloured += c.hsvSaturation() > 60 && c.value() > 100 ? 1 : 0;
                    }
                }
                if (coloured < 1000)
                    result = fail("the picture shows no chart");
            } else if (engine->fixHeader() && header) {
                // The pinned header's table colour right of the gutter at the top of the view.
                const QColor top = image.pixelColor(int(header->width()) - 5, 3);
                if (top != QColor(227, 230, 237))
                    result = fail("the pinned header is not at the top of the view");
            }
            std::printf("%s\n", qPrintable(grabFile));
            app.quit();
        });
    });
    browser->setSource(document);
    view.show();
    const int code = app.exec();
    return result ? result : code;
}
