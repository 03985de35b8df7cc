/*
 * Opens the video export page in a real modal dialog and checks its captions, default values,
 * export parameters and progress bar. A polling timer is armed first. Once the dialog is up, it
 * runs a handler that drives the QML items by object name and stores what it sees in local
 * variables. The handler then closes the dialog, and the stored results are compared after the
 * opening call returns. File-scope variables count the file requests and gather image or file
 * loading warnings, because plain function callbacks cannot capture locals.
 */
#include "clighthub.h"
#include "cobjectprovider.h"
#include "cvideoexporter.h"
#include "qmlkitresources.h"
#include "qmltype.h"
#include "sectionpageresources.h"
#include "testsupport.h"

#include <QApplication>
#include <QDialog>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

// Counts the calls to askFile. The test expects exactly one in total, so reading the parameters
// and clicking the button together may ask only once.
int asked = 0;
QString askFile()
{
    ++asked;
    return QString(); // the operator cancels
}

// Must be called before the dialog opens, since the opening call holds control until the dialog
// closes and only timer events run meanwhile. The handler is copied into the lambda, so it
// outlives the argument.
void whenDialogOpens(const std::function<void(QDialog *)> &handler)
{
    auto *poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, handler]() {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            // Stopped before the handler runs, because the handler spins the event loop while it
            // waits and another tick would start it a second time. Deletion is deferred as the
            // timer is still emitting its signal.
            poll->stop();
            poll->deleteLater();
            handler(dialog);
        }
    });
    poll->start();
}

// Follows the root object's "loader" property to the loaded "item". Gives null while any link is
// missing, so a caller can keep polling until the page exists.
QQuickItem *pageOf(QDialog *dialog)
{
    auto *widget = dialog->findChild<QQuickWidget *>();
    if (!widget || !widget->rootObject())
        return nullptr;
    QObject *loader = widget->rootObject()->property("loader").value<QObject *>();
    return loader ? loader->property("item").value<QQuickItem *>() : nullptr;
}

QStringList loadWarnings;
QtMessageHandler previousHandler = nullptr;
// Keeps only warnings that contain "Cannot open" and forwards every message to the earlier
// handler, so normal test output is not lost.
void collectLoadWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && message.contains(QLatin1String("Cannot open")))
        loadWarnings.append(message);
    previousHandler(type, context, message);
}

} // namespace

// The export page as the channel editor opens it: through the object
// provider's item dialog with "server", "channel" and "channelName".
class TestVideoExporterPage : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this once before the test function, so resources and QML types are registered by
    // the time a page is loaded.
    void initTestCase();
    void pageHandsOverItsSettings();
};

void TestVideoExporterPage::initTestCase()
{
    initQmlKitResources();
    initSectionPageResources();
    for (const QmlType &type : videoQmlTypes())
        type.registerType(type.module, type.name);
}

void TestVideoExporterPage::pageHandsOverItsSettings()
{
    CLightHub hub;
    // The hub lives on the stack, so this global pointer is valid only inside this function and is
    // cleared at the end.
    g_DATAPROVIDER = &hub;
    CObjectProvider provider;
    CVideoExporter::setFileAsker(askFile);
    // As the operator sees it: in Russian, whose captions are the longer.
    TestSupport::RussianTranslation russian;
    QVERIFY2(russian.loaded(), "translations/ru_RU.qm beside bin/");
    loadWarnings.clear();
    previousHandler = qInstallMessageHandler(collectLoadWarnings);
    QVariantMap given;
    QStringList clipped;
    QImage shot;
    QColor filled;
    QColor empty;
    int barWidth = -1;
    int fillWidth = -1;
    bool stillOpen = false;
    // Results leave through the captured locals. A failed check in here returns from the lambda
    // only, which is why stillOpen is set as the last result before closing and tested outside.
    whenDialogOpens([&](QDialog *dialog) {
        QQuickItem *page = nullptr;
        QTRY_VERIFY((page = pageOf(dialog)) != nullptr);
        QQuickItem *start = page->findChild<QQuickItem *>("start");
        QQuickItem *end = page->findChild<QQuickItem *>("end");
        QVERIFY(start && end);
        // Both fields open on the present moment.
        const QDateTime now = QDateTime::currentDateTime();
        QVERIFY(qAbs(start->property("value").toDateTime().secsTo(now)) < 60);
        QCOMPARE(start->property("value").toDateTime(), end->property("value").toDateTime());
        QCOMPARE(page->findChild<QQuickItem *>("quality")->property("value").toInt(), 80);
        QCOMPARE(page->findChild<QQuickItem *>("channelName")->property("text").toString(), QString("Camera 5"));
        // Each switch's caption fits before its first choice.
        for (const char *name : { "exportSound", "convert" }) {
            QQuickItem *row = page->findChild<QQuickItem *>(name);
            QQuickItem *first = nullptr;
            QQuickItem *caption = nullptr;
            for (QQuickItem *child : row ? row->childItems() : QList<QQuickItem *>()) {
                if (child->objectName() == QLatin1String("choice1"))
                    first = child;
                else if (child->property("text") == row->property("caption"))
                    caption = child;
            }
            // A row that was not found has no children to walk, so it is reported here as well.
            if (!caption || !first) {
                clipped << QString("no caption or choice in ") + name;
                continue;
            }
            // implicitWidth is the width the text wants, not what the layout grants, so a
            // shortened caption still counts as clipped.
            const qreal textRight = caption->x() + caption->property("implicitWidth").toReal();
            if (textRight > first->x())
                clipped << caption->property("text").toString();
        }

        QMetaObject::invokeMethod(start, "setValue", Q_ARG(QVariant, QDateTime(QDate(2023, 5, 1), QTime(10, 0))));
        QMetaObject::invokeMethod(end, "setValue", Q_ARG(QVariant, QDateTime(QDate(2023, 5, 1), QTime(10, 0, 10))));
        QVariant params;
        QVERIFY(QMetaObject::invokeMethod(page, "exportParams", Q_RETURN_ARG(QVariant, params)));
        // A JavaScript object returned from QML can arrive wrapped in a QJSValue or already as a
        // map; the second form is tried when the first gives nothing.
        given = params.value<QJSValue>().toVariant().toMap();
        if (given.isEmpty())
            given = params.toMap();

        // The button hands them to the exporter, which asks for the file.
        QQuickItem *button = page->findChild<QQuickItem *>("exportButton");
        QVERIFY(button);
        // Emits the button's signal directly, with no mouse event.
        QMetaObject::invokeMethod(button, "clicked");
        QObject *exporter = page->findChild<QObject *>("exporter");
        QVERIFY(exporter);
        QCOMPARE(exporter->property("server").toInt(), 1);

        page->setProperty("progressValue", 30);
        QQuickItem *bar = page->findChild<QQuickItem *>("progressBar");
        QQuickItem *fill = page->findChild<QQuickItem *>("progressFill");
        QVERIFY(bar && fill);
        barWidth = qRound(bar->width());
        fillWidth = qRound(fill->width());
        // The picture is taken once the new width has been drawn.
        auto *view = dialog->findChild<QQuickWidget *>();
        // Rendering follows asynchronously after the property change, so the picture waits up to
        // 15 seconds for a finished frame.
        QSignalSpy drawn(view->quickWindow(), &QQuickWindow::afterRendering);
        QVERIFY(drawn.count() > 0 || drawn.wait(15000));
        shot = TestSupport::grab(dialog, "video", "export-page");
        const QPoint origin = view->mapTo(dialog, QPoint(0, 0));
        const QPointF barCentre = bar->mapToScene(QPointF(0, bar->height() / 2));
        const int y = origin.y() + qRound(barCentre.y());
        const int left = origin.x() + qRound(barCentre.x());
        // The image may have more pixels than the dialog has units: a 460 wide dialog grabbed at
        // 920 pixels gives a scale of 2.
        const qreal scale = shot.width() / qreal(dialog->width());
        // Samples the middle of the filled part, then the middle of the rest, inside a margin of 3
        // on each side. With a bar of 206 and a fill of 60, the points lie 33 and 133 from the
        // left edge.
        filled = shot.pixelColor(QPoint(qRound((left + 3 + fillWidth / 2) * scale), qRound(y * scale)));
        empty = shot.pixelColor(QPoint(qRound((left + 3 + fillWidth + (barWidth - 6 - fillWidth) / 2) * scale),
            qRound(y * scale)));
        stillOpen = true;
        dialog->close();
    });
    provider.openItemDialog("Items/VideoExporter.qml", "VideoServerChannels", "Export video", 0, 1,
        { { "server", 1 }, { "channel", 5 }, { "channelName", "Camera 5" } }, 460, 440);
    // Restored before the checks below, as a failing one leaves the function at once.
    qInstallMessageHandler(previousHandler);
    QVERIFY(stillOpen);
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(", ")));
    // Every picture of the page is there (the icon beside the caption).
    QCOMPARE(loadWarnings, QStringList());
    QCOMPARE(given.value("path").toString(), QString());
    QCOMPARE(given.value("channel").toInt(), 5);
    QCOMPARE(given.value("start").toString(), QString("2023-05-01 10:00:00"));
    QCOMPARE(given.value("end").toString(), QString("2023-05-01 10:00:10"));
    QCOMPARE(given.value("quality").toInt(), 80);
    QCOMPARE(given.value("exportAudio").toBool(), true);
    QCOMPARE(given.value("convertToH264").toBool(), true);
    QCOMPARE(asked, 1);
    QVERIFY(barWidth > 6);
    // At progress 30 a bar of 206 must have a fill of (206 - 6) / 100 * 30 = 60.
    QCOMPARE(fillWidth, qRound((barWidth - 6) / 100.0 * 30));
    QVERIFY(!shot.isNull());
    // What the operator sees: the green part of the bar ends at 30 %.
    QVERIFY2(filled.green() > filled.red() + 40, qPrintable(filled.name()));
    // The same threshold of 40, negated: the unfilled part must not look green.
    QVERIFY2(!(empty.green() > empty.red() + 40), qPrintable(empty.name()));
    QVERIFY(TestSupport::colourShare(shot, Qt::white) > 0.3);
    CVideoExporter::setFileAsker(nullptr);
    g_DATAPROVIDER = nullptr;
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TestVideoExporterPage test;
    // The exit code is the number of failed tests, so zero means success.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_videoexporterpage.moc"
