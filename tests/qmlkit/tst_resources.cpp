/*
 * Checks the kit's compiled-in resources from two sides: icons rendered to pixels and picture
 * names looked up, then Russian texts read from live QML controls. Both test classes call
 * initQmlKitResources() first, since lookups under ":/" and "qrc:/" depend on it. The icon tests
 * also parse .qrc files from the source tree named by TESSARIN_SOURCE_DIR, to know which pictures
 * belong to other folders. The text tests build snippets in one shared engine after the translator
 * is installed.
 */
#include "qmlkitresources.h"
#include "testsupport.h"

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTranslator>

#include <memory>

namespace {

// Every resource path the client's .qrc files list, read from the sources.
QSet<QString> clientResourcePaths()
{
    QSet<QString> paths;
    const QString top = qEnvironmentVariable("TESSARIN_SOURCE_DIR") + QStringLiteral("/client");
    // The lazy (.*?) ends at the nearest closing tag, so each block keeps its own prefix, and the
    // dot option lets a block span lines.
    const QRegularExpression block(QStringLiteral("<qresource prefix=\"([^\"]*)\">(.*?)</qresource>"),
                                   QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpression entry(QStringLiteral("<file(?: alias=\"([^\"]*)\")?>([^<]*)</file>"));
    QDirIterator it(top, {QStringLiteral("*.qrc")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        // An unreadable list adds nothing; a picture named only there later fails the lookup.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        auto blocks = block.globalMatch(QString::fromUtf8(file.readAll()));
        while (blocks.hasNext()) {
            const QRegularExpressionMatch b = blocks.next();
            // Brings the prefix to the form the kit's picture names are compared in: no leading
            // slash, one trailing slash. "/Images" becomes "Images/", and "/" becomes empty.
            QString prefix = b.captured(1);
            while (prefix.startsWith(QLatin1Char('/')))
                prefix.remove(0, 1);
            if (!prefix.isEmpty() && !prefix.endsWith(QLatin1Char('/')))
                prefix += QLatin1Char('/');
            auto entries = entry.globalMatch(b.captured(2));
            while (entries.hasNext()) {
                const QRegularExpressionMatch e = entries.next();
                // An alias replaces the file path in the resource name: prefix "Images/" with
                // alias "a.svg" gives "Images/a.svg" wherever the file lies.
                paths.insert(prefix + (e.captured(1).isEmpty() ? e.captured(2) : e.captured(1)));
            }
        }
    }
    return paths;
}

} // namespace

// The icon set: every picture the kit's controls name is compiled in, and
// every picture loads through the svg plug-in as a shape with transparent
// surroundings that a tint can fill.
class TestIcons : public QObject
{
    Q_OBJECT

private:
    static QStringList icons()
    {
        QStringList paths;
        QDirIterator it(QStringLiteral(":/Images/Icons"), {QStringLiteral("*.svg")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            paths << it.next();
        paths.sort();
        return paths;
    }

    // The kit's icons whose file lies in another subsystem's folder, as
    // resource paths.
    static QSet<QString> sharedIcons()
    {
        QFile qrc(qEnvironmentVariable("TESSARIN_SOURCE_DIR") + QStringLiteral("/client/resources/icons/icons.qrc"));
        QSet<QString> shared;
        // The empty set makes the caller's isEmpty() check fail, rather than holding shared
        // pictures to the shape rules.
        if (!qrc.open(QIODevice::ReadOnly))
            return shared;
        // Matches aliased entries whose file path starts with "../", which leaves the folder of
        // icons.qrc.
        const QRegularExpression entry(QStringLiteral("<file alias=\"([^\"]+)\">\\.\\./"));
        auto it = entry.globalMatch(QString::fromUtf8(qrc.readAll()));
        while (it.hasNext())
            shared.insert(QStringLiteral(":/Images/Icons/") + it.next().captured(1));
        return shared;
    }

private slots:
    void initTestCase()
    {
        initQmlKitResources();
        QVERIFY2(QImageReader::supportedImageFormats().contains("svg"),
                 "the Qt svg image plug-in (package libqt5svg5) does not load");
    }

    void everyIconIsAShapeOnTransparency()
    {
        const QStringList paths = icons();
        // Guards the loop below, which would pass on an empty list.
        QVERIFY2(paths.size() > 100, "the icon set is not compiled in");
        const QSet<QString> shared = sharedIcons();
        QVERIFY2(!shared.isEmpty(), "the kit's icon list does not read");
        for (const QString &path : paths) {
            // Gradients fill their square; the pictures the kit shares with
            // other subsystems (the login dialog's boxes, the tree's photo
            // placeholder) are theirs.
            if (path.contains(QStringLiteral("/Gradients/")) || shared.contains(path))
                continue;
            QImageReader reader(path);
            // Has to precede read(): it fixes the raster at 48 x 48, which the corner pixel (47,
            // 47) and the counts below rely on.
            reader.setScaledSize(QSize(48, 48));
            // A failed read stays a null image through the conversion, so the next check reports
            // it.
            const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
            QVERIFY2(!image.isNull(), qPrintable(path + QStringLiteral(": ") + reader.errorString()));
            QVERIFY2(qAlpha(image.pixel(0, 0)) == 0 && qAlpha(image.pixel(47, 47)) == 0, qPrintable(path));
            int solid = 0;
            int clear = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const int alpha = qAlpha(image.pixel(x, y));
                    // A comparison adds 0 or 1; half-transparent edge pixels count in neither sum.
                    solid += alpha == 255;
                    clear += alpha == 0;
                }
            // Of 2304 pixels more than 48 must be opaque, so an empty drawing fails, and more than
            // 576 clear, so a filled square fails.
            QVERIFY2(solid > 48, qPrintable(path));
            QVERIFY2(clear > 48 * 48 / 4, qPrintable(path));
        }
    }

    // Each "../../Images/..." picture written in a kit file exists.
    void picturesNamedByTheKitExist()
    {
        // Captures the path without "../../", the form clientResourcePaths() returns.
        const QRegularExpression picture(QStringLiteral("\"\\.\\./\\.\\./(Images/[A-Za-z0-9_/]+\\.svg)\""));
        QSet<QString> named;
        QDirIterator it(QStringLiteral(":/Dialogs"), {QStringLiteral("*.qml")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            auto matches = picture.globalMatch(QString::fromUtf8(file.readAll()));
            while (matches.hasNext())
                named.insert(matches.next().captured(1));
        }
        QVERIFY(named.size() > 10);
        // The program also compiles in the pictures of the other folders
        // (the main window's, the tree view's, the local database's), and a
        // kit control may name one of theirs.
        const QSet<QString> elsewhere = clientResourcePaths();
        for (const QString &path : qAsConst(named))
            QVERIFY2(QFile::exists(QStringLiteral(":/") + path) || elsewhere.contains(path), qPrintable(path));
    }
};

// The kit's texts in Russian: each key is found in the context of the unit
// that translates it.
class TestKitTexts : public QObject
{
    Q_OBJECT

    QTranslator translator;
    QQmlEngine engine;

    // Creates the snippet's root object and reads one of its properties as text. A snippet that
    // fails to build gives a null string, so the comparison in translated() fails with the errors
    // already logged.
    QString shown(const QByteArray &qml, const char *property)
    {
        QQmlComponent component(&engine);
        component.setData("import QtQuick 2.12\nimport \"qrc:/Dialogs/Controls\" as Kit\n" + qml, QUrl());
        std::unique_ptr<QObject> object(component.create());
        if (!object) {
            qWarning() << component.errors();
            return QString();
        }
        return object->property(property).toString();
    }

private slots:
    void initTestCase()
    {
        initQmlKitResources();
        QVERIFY(translator.load(QStringLiteral("ru_RU"), TestSupport::binDir() + QStringLiteral("/../translations")));
        QCoreApplication::installTranslator(&translator);
        engine.retranslate();
    }

    // Texts inside a control are brought out through a `shown` property declared on the snippet's
    // root.
    void translated_data()
    {
        QTest::addColumn<QByteArray>("qml");
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QString>("expected");
        QTest::newRow("placeholder") << QByteArray("Kit.TextEdit { property string shown: placeholder }")
                                     << QByteArray("shown") << QStringLiteral("Введите значение...");
        QTest::newRow("three-way caption") << QByteArray("Kit.TripleSwitch {}") << QByteArray("captionText")
                                           << QStringLiteral("Заголовок:");
        // Reads by child index, so the row depends on the order of the header's children.
        QTest::newRow("group header") << QByteArray("Kit.Group { property string shown: header.children[2].text }")
                                      << QByteArray("shown") << QStringLiteral("Характеристики");
        QTest::newRow("main button") << QByteArray("Kit.MainButton { property string shown: children[2].text }")
                                     << QByteArray("shown") << QStringLiteral("КНОПКА");
    }

    void translated()
    {
        QFETCH(QByteArray, qml);
        QFETCH(QByteArray, property);
        QFETCH(QString, expected);
        QCOMPARE(shown(qml, property.constData()), expected);
    }
};

int main(int argc, char *argv[])
{
    // Comes before the test objects, as TestKitTexts holds a QML engine and installs its
    // translator on the application.
    QApplication app(argc, argv);
    return TestSupport::runTests<TestIcons, TestKitTexts>(argc, argv);
}

#include "tst_resources.moc"
