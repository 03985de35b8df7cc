/*
 * Checks the Russian texts with the built translations installed for the whole run: initTestCase()
 * loads them before any widget exists, and cleanupTestCase() takes them off again. One group of
 * tests builds real dialogs, windows and menus and reads the texts off their widgets. The other
 * asks QCoreApplication::translate() directly, for messages, page titles and counted nouns.
 * Widgets are looked up by object name where they have one, so that the search does not depend on
 * the language under test.
 */
#include "tst_translation.h"

#include "cabstractdataprovider.h"
#include "cdataprovider.h"
#include "cmdibutton.h"
#include "cmditoolbar.h"
#include "cmenubutton.h"
#include "crpc.h"
#include "flogin.h"
#include "fmain.h"
#include "fmdicontainer.h"
#include "fsections.h"
#include "testsupport.h"
#include "translations.h"
#include "windowfixture.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QRegularExpression>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

// Has to run before any widget is built, since texts set in a constructor are translated at that
// moment. The check for the file comes first, so that a missing build step is reported as such and
// not as a series of wrong texts.
void TestTranslation::initTestCase()
{
    // Where start-up looks: "translations" beside the program's directory.
    const QString directory = TestSupport::binDir() + "/../translations/";
    QVERIFY2(QFile::exists(directory + "ru_RU.qm"), qPrintable(directory + "ru_RU.qm is built"));
    translators = installTranslations(*QCoreApplication::instance(), directory);
}

// The list owns the translators. Each is taken off the application before it is deleted, and the
// list is cleared so that no dangling pointer stays behind.
void TestTranslation::cleanupTestCase()
{
    for (QTranslator *translator : translators) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    translators.clear();
}

void TestTranslation::loginDialog()
{
    FLogin login;
    QStringList labels;
    for (QLabel *label : login.findChildren<QLabel *>())
        labels.append(label->text());
    // On failure the message lists all the labels found, which shows whether the text is
    // untranslated or just worded differently.
    QVERIFY2(labels.contains("Логин:"), qPrintable(labels.join('|')));
    QVERIFY(labels.contains("Пароль:"));
    QStringList buttons;
    for (QPushButton *button : login.findChildren<QPushButton *>())
        buttons.append(button->text());
    QVERIFY2(buttons.contains("Отмена"), qPrintable(buttons.join('|')));
    // The keys stay keys.
    for (QPushButton *button : login.findChildren<QPushButton *>()) {
        // The check above has made sure that such a button exists, so this loop cannot pass
        // without comparing a shortcut.
        if (button->text() == "Отмена")
            QCOMPARE(button->shortcut(), QKeySequence(Qt::Key_Escape));
    }
}

void TestTranslation::mainWindowAndMenu()
{
    // Two screens and an administrator's hub; the entries compared below are those of the menu
    // built under these conditions.
    WindowFixture fixture(2, true);
    FMain &window = *fixture.window;
    QCOMPARE(window.windowTitle(), QString("Tessarin.Client"));
    QCOMPARE(window.findChild<QToolButton *>("MainMenu")->text(), QString("Меню"));
    // Object name of each menu entry and the caption it must show.
    const QMap<QString, QString> entries {
        { "ClientSettings", "Настройки приложения" },
        { "ServerSettings", "Настройки серверов" },
        { "ModulesInformation", "Модули" },
        { "ScreenNumbers", "Определить экраны" },
        { "Quit", "Выход" },
    };
    for (auto it = entries.begin(); it != entries.end(); ++it)
        QCOMPARE(window.sectionsPopup()->findChild<CMenuButton *>(it.key())->text(), it.value());
    QCOMPARE(window.sectionsPopup()->findChild<CMenuButton *>("Quit")->description(), QString("Закрыть приложение"));

    fixture.addServer(1, "Alpha");
    // The rules arrive as a server's reply would bring them. The category "3_Devices" yields a
    // button named "Devices", so the number and underscore in front are not part of its name.
    // SkudDevices has a caption of its own to translate, while Gates is sent without one.
    fixture.replyRules(1, { ruleRow("3_Devices", "SkudDevices", 1, "Controllers"), ruleRow("3_Devices", "Gates", 2) });
    QCOMPARE(window.findChild<QToolButton *>("Devices")->text(), QString("Устройства"));
    CMenuButton *controllers = window.sectionsPopup()->findChild<CMenuButton *>("SkudDevices");
    QCOMPARE(controllers->text(), QString("Контроллеры"));
    // A caption without a translation stays as the server sent it.
    QCOMPARE(window.sectionsPopup()->findChild<CMenuButton *>("Gates")->description(), QString("Справочник"));

    window.show();
    // The pop-up is opened by a real click and then grabbed, which needs the window on screen
    // first.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.findChild<QToolButton *>("MainMenu")->click();
    QApplication::processEvents();
    const QImage page = TestSupport::grab(window.sectionsPopup(), "mainwindow", "main-menu-russian");
    // Five entries, each a caption and a description line.
    // Left of the pop-up's right border.
    const QVector<int> rows = TestSupport::inkRows(page.copy(40, 0, page.width() - 50, page.height()),
        QColor(84, 110, 122), 40);
    // The copy drops 40 pixels on the left and 10 on the right: a pop-up 300 wide is searched from
    // x = 40 to 289. The number of bands is a lower limit, since one entry may give more than one.
    QVERIFY2(TestSupport::bands(rows) >= 5, qPrintable(QString::number(TestSupport::bands(rows))));
}

// The client's own line under "Модули" reads in Russian, as its heading does.
void TestTranslation::modulesInformation()
{
    // The dialog is modal and holds up the call that opens it, so a timer started beforehand looks
    // for it from within the dialog's own event loop.
    WindowFixture fixture(2, true);
    QString shown;
    QTimer look;
    look.setInterval(20);
    QObject::connect(&look, &QTimer::timeout, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        // Until the dialog with its text field is up, the tick does nothing and the next one looks
        // again.
        if (!dialog || !dialog->findChild<QTextEdit *>("textEdit"))
            return;
        // The text is copied before the dialog closes. Closing it is what lets
        // openModulesInformation() return.
        shown = dialog->findChild<QTextEdit *>("textEdit")->toPlainText();
        look.stop();
        dialog->close();
    });
    look.start();
    fixture.window->openModulesInformation();
    // If the dialog had shown no text, `shown` would be empty and fail here; the second check
    // alone would pass on an empty string.
    QVERIFY2(shown.contains(QStringLiteral("Клиент:")), qPrintable(shown));
    QVERIFY2(!shown.contains(QStringLiteral("Client")), qPrintable(shown));
}

void TestTranslation::toolBarMenu()
{
    WindowFixture fixture(3);
    // The page is on index 1, the second screen, so only screens 1 and 3 are offered as targets.
    QMdiSubWindow *sub = fixture.open("PAGE", 1);
    CMdiButton *button = fixture.window->containers().at(1)->toolBar()->buttonsMap().value(sub->winId());
    std::unique_ptr<QMenu> menu(button->createMenu());
    QStringList texts;
    for (QAction *action : menu->actions()) {
        if (!action->isSeparator())
            texts.append(action->text());
    }
    // The order counts as well as the wording: moves first, then the closing entries, with
    // separators left out.
    QCOMPARE(texts,
        QStringList({ "Переместить на экран 1", "Переместить на экран 3", "Закрыть все окна, кроме текущего",
            "Закрыть все окна", "Закрыть текущее окно" }));
}

void TestTranslation::messagesAndServerErrors()
{
    // The description comes as UTF-8 bytes. The "fallback" passed in must not come back for this
    // code.
    QCOMPARE(QString::fromUtf8(CRpc::errorDescription(0x1, "fallback")), QString("Несовместимая версия"));
    QCOMPARE(QCoreApplication::translate("CDataProvider", "Error"), QString("Ошибка"));
    QCOMPARE(QCoreApplication::translate("CMenuButton", "Open in screen"), QString("Открыть на экране"));
}

// Every page the demo's menu opens by its section name gets a Russian title:
// the name translated in the window's context. Entries named with a number
// (visors, reports, plans, observers) take the menu caption instead.
void TestTranslation::demoPageTitles()
{
    QFile file(TestSupport::sourceDir() + "/tests/demo/demo-scenario.json");
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonArray rows = QJsonDocument::fromJson(file.readAll()).object().value("rules").toArray();
    // A missing file key or broken JSON would give an empty array, and the loop would then pass
    // without checking a name.
    QVERIFY(!rows.isEmpty());
    QStringList untranslated;
    for (const QJsonValue &row : rows) {
        const QString section = row.toObject().value("section").toString();
        // Skips names with a digit somewhere after an underscore: "Plan_3" would match,
        // "3_Devices" would not, as its digit stands in front.
        if (section.isEmpty() || section.contains(QRegularExpression("_\\w*\\d")))
            continue;
        // translate() returns the source text when it finds nothing, so an unchanged name means a
        // missing translation. Names are gathered first, so one failure lists them all.
        if (QCoreApplication::translate("FMain", section.toUtf8().constData()) == section)
            untranslated.append(section);
    }
    QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(", ")));
}

// Qt's own dialogs speak Russian beside the program: the file dialog the
// exports open and the standard buttons.
void TestTranslation::qtDialogs()
{
    // One translator for the program's texts and one for Qt's own; without the second the checks
    // below would meet English.
    QCOMPARE(translators.size(), 2);
    QFileDialog dialog(nullptr, QString(), QDir::tempPath());
    // A native dialog has no QLabel children to read, so Qt's own widgets are requested before the
    // labels are collected.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    QStringList labels;
    for (QLabel *label : dialog.findChildren<QLabel *>())
        labels.append(label->text());
    QVERIFY2(labels.contains(QCoreApplication::translate("QFileDialog", "Look in:")), qPrintable(labels.join('|')));
    // Needed beside the check above, which would also hold with no translation at all, because
    // translate() would then return "Look in:" itself.
    QVERIFY2(!labels.contains("Look in:") && !labels.contains("File &name:"), qPrintable(labels.join('|')));
    QDialogButtonBox buttons(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
    QCOMPARE(buttons.button(QDialogButtonBox::Save)->text(), QString("Сохранить"));
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QString("Отмена"));
}

// Each row gives a context, a source text with %n, a number and the full expected phrase. The
// numbers are chosen at the edges of the plural rule: 21 ends in 1 and takes the singular form,
// while 11 ends in 1 too but takes the form for many.
void TestTranslation::countsAgree_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");
    // The plan's area bubble and its pop-up; Russian's three forms: one (1, 21),
    // few (2 to 4, 22), many (0, 5 to 20, 11 to 14).
    for (const char *context : { "QTranslator", "PlanArea" }) {
        // Both contexts carry the same source text and are looked up separately, so each needs its
        // own three forms.
        const QList<QPair<int, QString>> rows = { { 0, "0 посетителей" }, { 1, "1 посетитель" }, { 2, "2 посетителя" },
            { 5, "5 посетителей" }, { 11, "11 посетителей" }, { 21, "21 посетитель" }, { 24, "24 посетителя" } };
        for (const auto &row : rows)
            QTest::addRow("%s %d", context, row.first) << QString(context) << "%n visitors" << row.first << row.second;
    }
    // The zone's prohibition: "through N minutes" (accusative) "or after passing N zones" (genitive).
    QTest::newRow("1 minute") << "Areas" << "%n minutes" << 1 << "1 минуту";
    QTest::newRow("3 minutes") << "Areas" << "%n minutes" << 3 << "3 минуты";
    QTest::newRow("15 minutes") << "Areas" << "%n minutes" << 15 << "15 минут";
    QTest::newRow("21 minutes") << "Areas" << "%n minutes" << 21 << "21 минуту";
    // In the genitive the forms for few and many coincide, so 2 and 5 both give "зон" and only 1
    // differs.
    QTest::newRow("1 area") << "Areas" << "%n areas" << 1 << "1 зоны";
    QTest::newRow("2 areas") << "Areas" << "%n areas" << 2 << "2 зон";
    QTest::newRow("5 areas") << "Areas" << "%n areas" << 5 << "5 зон";
}

void TestTranslation::countsAgree()
{
    QFETCH(QString, context);
    QFETCH(QString, key);
    QFETCH(int, count);
    QFETCH(QString, text);
    // The count both replaces %n and selects the plural form. With no translation found, %n would
    // still be replaced, giving "5 visitors", so the comparison covers the wording and not just
    // the number.
    QCOMPARE(QCoreApplication::translate(context.toLatin1().constData(), key.toUtf8().constData(), nullptr, count), text);
}
