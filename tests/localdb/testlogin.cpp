/*
 * Drives the login dialog with simulated keys and clicks against a real database, and checks the
 * fields it fills, what it draws and what it changes in the users table. init() creates a new
 * database for each test and data row and adds three accounts after the default one; cleanup()
 * closes it. The tests name accounts by id, so the order of the inserts in init() is part of the
 * expected results. A userId of 0 means that nobody is logged in.
 */
#include "testlogin.h"

#include "flogin.h"
#include "localdatabase.h"
#include "localdbfixture.h"
#include "passwordhash.h"
#include "restoreprompt.h"
#include "testsupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

using namespace LocalDbFixture;

namespace {

// Widgets are found by their object names, so these names in the dialog's form are part of what
// the tests depend on. findChild() returns null if no child has the name.
QLineEdit *edit(FLogin &dialog, const char *name)
{
    return dialog.findChild<QLineEdit *>(QLatin1String(name));
}

QPushButton *button(FLogin &dialog, const char *name)
{
    return dialog.findChild<QPushButton *>(QLatin1String(name));
}

// admin and rfid are variants so that a caller can store NULL by passing QVariant(). The password
// is stored as given, either a hash or clear text.
bool addAccount(const QString &name, const QString &storedPassword, const QVariant &admin, int enable,
                const QVariant &rfid, int qr, int vendor)
{
    QSqlQuery insert;
    insert.prepare("INSERT INTO users (name, password, admin, enable, rfid_format, qr_format, fingerprint_vendor) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?)");
    // The values are bound by position, so this list must keep the order of the columns in the
    // statement.
    for (const QVariant &value : {QVariant(name), QVariant(storedPassword), admin, QVariant(enable), rfid,
                                  QVariant(qr), QVariant(vendor)})
        insert.addBindValue(value);
    return insert.exec();
}

// What the dialog says about the last failed attempt.
QString messageOf(FLogin &dialog)
{
    const QLabel *message = dialog.findChild<QLabel *>("lMessage");
    return message ? message->text() : QString();
}

// Share of near-white pixels inside a child widget of a grabbed dialog.
double whiteShare(const QImage &image, QWidget *child)
{
    // The margin of 4 pixels keeps the widget's frame out of the count. geometry() is relative to
    // the parent, so it fits the grabbed image only for a direct child of the dialog.
    const QRect inner = child->geometry().adjusted(4, 4, -4, -4);
    return TestSupport::colourShare(image.copy(inner), Qt::white, 12);
}

} // namespace

void TestLogin::init()
{
    freshDirectory();
    // The directory is new, so this creates the database together with its default account, which
    // takes id 1.
    prepareDatabase(location(), askRestoreDatabase);
    QVERIFY(addAccount("op", hashPassword("secret"), QVariant(), 1, QVariant(), 3, 12)); // id 2
    QVERIFY(addAccount("off", hashPassword("secret"), 1, 0, 1, 0, 10));                 // id 3
    QVERIFY(addAccount("op", hashPassword("other"), 0, 1, 2, 4, 14));                   // id 4, same name
}

void TestLogin::cleanup()
{
    closeConnections();
}

void TestLogin::login_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("userId");
    QTest::addColumn<bool>("admin");
    QTest::addColumn<int>("rfid");
    QTest::addColumn<int>("qr");
    QTest::addColumn<int>("vendor");
    QTest::addColumn<QString>("message"); // shown after a failed attempt

    const QString wrong = "Wrong login or password";
    QTest::newRow("default account") << "admin" << "vorpe" << 1 << true << 0 << 0 << 10 << "";
    // NULL in admin reads as false and NULL in rfid_format as 0.
    QTest::newRow("NULL admin and rfid") << "op" << "secret" << 2 << false << 0 << 3 << 12 << "";
    // Accounts 2 and 4 are both called "op". The password decides, so the search must go on after
    // account 2 has not matched.
    QTest::newRow("second account of a name") << "op" << "other" << 4 << false << 2 << 4 << 14 << "";
    // In the failing rows admin and rfid are the dialog's initial values and are compared too; qr
    // and vendor are compared only after a successful login.
    QTest::newRow("wrong password") << "admin" << "vorpe1" << 0 << false << 0 << 0 << 10 << wrong;
    QTest::newRow("letter case of the name") << "Admin" << "vorpe" << 0 << false << 0 << 0 << 10 << wrong;
    QTest::newRow("trailing blank") << "admin " << "vorpe" << 0 << false << 0 << 0 << 10 << wrong;
    // The password is right, but the account is disabled; the message is the same as for a wrong
    // password.
    QTest::newRow("disabled account") << "off" << "secret" << 0 << false << 0 << 0 << 10 << wrong;
    // The quotes belong to the name that is looked up, and no account has such a name.
    QTest::newRow("name as SQL") << "admin' OR '1'='1" << "vorpe" << 0 << false << 0 << 0 << 10 << wrong;
    QTest::newRow("empty fields") << "" << "" << 0 << false << 0 << 0 << 10 << "Enter the login name";
    QTest::newRow("empty password") << "admin" << "" << 0 << false << 0 << 0 << 10 << wrong;
}

void TestLogin::login()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(int, userId);
    QFETCH(bool, admin);
    QFETCH(int, rfid);
    QFETCH(int, qr);
    QFETCH(int, vendor);
    QFETCH(QString, message);

    FLogin dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::keyClicks(edit(dialog, "eLogin"), name);
    QTest::keyClicks(edit(dialog, "ePassword"), password);
    // Either outcome ends the wait below: success hides the dialog, failure puts a text into
    // lMessage.
    QTest::keyClick(edit(dialog, "ePassword"), Qt::Key_Return);
    // The Return shortcut clicks OK with the button's short animation.
    QTRY_VERIFY(!dialog.isVisible() || !messageOf(dialog).isEmpty());

    QCOMPARE(dialog.userId, userId);
    QCOMPARE(dialog.admin, admin);
    QCOMPARE(dialog.rfidFormat, rfid);
    if (userId != 0) {
        QCOMPARE(dialog.qrFormat, qr);
        QCOMPARE(dialog.fingerprintVendor, vendor);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.isVisible());
    } else {
        QVERIFY(dialog.isVisible());
        QLabel *shown = dialog.findChild<QLabel *>("lMessage");
        QVERIFY(shown && shown->isVisible());
        QCOMPARE(shown->text(), message);
    }
}

void TestLogin::failedAttemptEmptiesPassword()
{
    FLogin dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.size(), QSize(300, 370));
    QCOMPARE(dialog.findChild<QLabel *>("label")->text(), QString("Версия: 2.10.3.1"));

    QTest::keyClicks(edit(dialog, "eLogin"), "admin");
    QTest::keyClicks(edit(dialog, "ePassword"), "wrong-password");
    // Grabbed before the click, as the picture to compare with the one after the failed attempt.
    const QImage typed = TestSupport::grab(&dialog, "localdb", "login-typed");
    QTest::mouseClick(button(dialog, "bLogin"), Qt::LeftButton);

    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.userId, 0);
    QCOMPARE(edit(dialog, "eLogin")->text(), QString("admin"));
    QCOMPARE(edit(dialog, "ePassword")->text(), QString());
    const QImage failed = TestSupport::grab(&dialog, "localdb", "login-failed");

    // The password field shows its echo before and is blank after; the name
    // stays where the operator typed it.
    QWidget *password = edit(dialog, "ePassword");
    // The same limit of 0.97 is used both ways: echo marks push the share of white below it, and
    // an empty field stays above it.
    QVERIFY2(whiteShare(typed, password) < 0.97, "the typed password shows as echo marks");
    QVERIFY2(whiteShare(failed, password) > 0.97, "the password field is empty on screen");
    QVERIFY2(whiteShare(failed, edit(dialog, "eLogin")) < 0.97, "the login name is still shown");
    // Samples the top 20 pixel rows over the full width of 300; more than half of them must come
    // close to the given colour.
    QVERIFY2(TestSupport::colourShare(failed.copy(0, 0, 300, 20), QColor(0x2f, 0x5d, 0x8a), 24) > 0.5,
             "the background picture is drawn");

    // The next attempt starts from there.
    QTest::keyClicks(edit(dialog, "ePassword"), "vorpe");
    QTest::mouseClick(button(dialog, "bLogin"), Qt::LeftButton);
    QCOMPARE(dialog.userId, 1);
}

// As the program shows it, with its translation loaded.
void TestLogin::shownInRussian()
{
    // Loaded before the dialog is built, so that its labels and buttons get Russian texts, and
    // kept in scope because the messages of failed attempts are checked later.
    TestSupport::RussianTranslation russian;
    QVERIFY2(russian.loaded(), "translations/ru_RU.qm beside bin/");
    FLogin dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(button(dialog, "bLogin")->text(), QString("ОК"));
    QCOMPARE(button(dialog, "bCancel")->text(), QString("Отмена"));
    QStringList labels;
    for (const QLabel *label : dialog.findChildren<QLabel *>())
        labels << label->text();
    QVERIFY2(labels.contains("Логин:") && labels.contains("Пароль:"), qPrintable(labels.join(" | ")));
    QVERIFY(labels.contains("Версия: 2.10.3.1"));
    TestSupport::grab(&dialog, "localdb", "login");

    // A failed attempt says why, in full, beside the buttons.
    QTest::keyClicks(edit(dialog, "eLogin"), "admin");
    QTest::keyClicks(edit(dialog, "ePassword"), "wrong");
    QTest::mouseClick(button(dialog, "bLogin"), Qt::LeftButton);
    QCOMPARE(messageOf(dialog), QString("Неверное имя пользователя или пароль"));
    QLabel *message = dialog.findChild<QLabel *>("lMessage");
    // heightForWidth() is the height the wrapped text needs at the label's width. If it were
    // greater than the real height, the message would be cut off.
    QVERIFY(message->heightForWidth(message->width()) <= message->height());
    QVERIFY(!message->geometry().intersects(button(dialog, "bLogin")->geometry()));
    const QImage failed = TestSupport::grab(&dialog, "localdb", "login-failed-ru");
    // Letters cover little of the label's area, so one hundredth in the text colour is enough to
    // show that the message was painted.
    QVERIFY2(TestSupport::colourShare(failed.copy(message->geometry()), QColor(184, 98, 61), 40) > 0.01,
             "the reason is drawn");

    // Without a database nobody can log in, and the dialog says so.
    closeConnections();
    // The name is still in its field, so this completes the valid pair "admin" and "vorpe"; the
    // refusal can only come from the closed database, and it has a message of its own.
    QTest::keyClicks(edit(dialog, "ePassword"), "vorpe");
    QTest::mouseClick(button(dialog, "bLogin"), Qt::LeftButton);
    QCOMPARE(dialog.userId, 0);
    QCOMPARE(message->text(), QString("Локальная база данных недоступна: вход невозможен"));
    QVERIFY(message->heightForWidth(message->width()) <= message->height());
    TestSupport::grab(&dialog, "localdb", "login-no-database-ru");
}

void TestLogin::legacyPasswordIsReplacedByHash()
{
    // Stores the password in clear text, as an old database does, instead of passing it through
    // hashPassword().
    QVERIFY(addAccount("legacy", "clear-pass", 0, 1, 1, 0, 10)); // id 5
    // The first pass matches the clear text and replaces it with a hash; the second has to log in
    // against that hash. Both must find a hash stored afterwards.
    for (int attempt = 0; attempt < 2; ++attempt) {
        FLogin dialog;
        dialog.show();
        edit(dialog, "eLogin")->setText("legacy");
        edit(dialog, "ePassword")->setText("clear-pass");
        QTest::mouseClick(button(dialog, "bLogin"), Qt::LeftButton);
        QCOMPARE(dialog.userId, 5);
        const QString stored = rows("SELECT password FROM users WHERE id = 5").value(0);
        QVERIFY2(isPasswordHash(stored), "the clear password was replaced by its hash");
        QCOMPARE(int(checkPassword("clear-pass", stored)), int(PasswordMatch::Hashed));
    }
    FLogin dialog;
    dialog.show();
    edit(dialog, "eLogin")->setText("legacy");
    // Types the stored hash itself as the password. It must be refused: a stored hash is compared
    // as a hash, not as clear text.
    edit(dialog, "ePassword")->setText(rows("SELECT password FROM users WHERE id = 5").value(0));
    QTest::mouseClick(button(dialog, "bLogin"), Qt::LeftButton);
    QCOMPARE(dialog.userId, 0);
}

void TestLogin::leaving_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel") << "cancel";
    QTest::newRow("Esc") << "escape";
    QTest::newRow("close button") << "close";
}

void TestLogin::leaving()
{
    QFETCH(QString, how);
    FLogin dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::keyClicks(edit(dialog, "eLogin"), "admin");
    // One letter short of the right password, so the fields hold input that has not been submitted
    // when the dialog is left.
    QTest::keyClicks(edit(dialog, "ePassword"), "vorp");
    if (how == "cancel")
        QTest::mouseClick(button(dialog, "bCancel"), Qt::LeftButton);
    else if (how == "escape")
        QTest::keyClick(edit(dialog, "ePassword"), Qt::Key_Escape);
    else
        dialog.close();
    QTRY_VERIFY(!dialog.isVisible());
    // Rejected is 0, which is also the result of a dialog that has not finished, so it is the wait
    // for the hidden window above that shows the dialog was really left.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(dialog.userId, 0);
}
