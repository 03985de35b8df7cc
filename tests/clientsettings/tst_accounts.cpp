/*
 * Drives the dialog's accounts page through its widgets, found by object name, and compares the
 * result with the users table, the list on the page and, where a password matters, a login check.
 * Before each test the database is made anew with one account, the administrator with id 1, so the
 * next row inserted gets id 2. Rows a test needs are inserted before the dialog is built, and
 * edits reach the table through the Save and Delete buttons. Row icons are covered twice: as a
 * colour computed from flags and as pixels painted in the list.
 */
#include "tst_accounts.h"

#include "accountstore.h"
#include "csqllistdelegate.h"
#include "fclientsettings.h"
#include "passwordhash.h"
#include "settingsfixture.h"
#include "testsupport.h"

#include <QCheckBox>
#include <QLabel>
#include <QListView>
#include <QTest>
#include <QToolButton>

using namespace SettingsTest;

namespace {

const int adminId = 1; // the default account made by the start-up steps

// value(0) gives an empty string if no row has that id, so comparing with a hash read earlier also
// fails when the account itself has vanished.
QString storedHash(int id)
{
    return rows(QStringLiteral("SELECT password FROM users WHERE id = %1").arg(id)).value(0);
}

void check(FClientSettings &dialog, const char *name, bool checked)
{
    // setChecked() changes the box without emitting clicked(). The pointer is used untested, so
    // the name must be that of a check box in the dialog.
    dialog.findChild<QCheckBox *>(QLatin1String(name))->setChecked(checked);
}

// Shows the dialog on its page "Users".
void showUsers(FClientSettings &dialog)
{
    dialog.show();
    // show() only asks for the window; the page button is clicked once the platform has put it on
    // screen.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    click(dialog, "bUsers");
}

} // namespace

// Runs before each test function and each data row, which is why the tests can count on fixed ids
// and on not seeing each other's accounts.
void TestAccounts::init()
{
    QVERIFY(freshDatabase());
}

void TestAccounts::cleanupTestCase()
{
    closeDatabase();
}

void TestAccounts::createsAccountThatLogsIn()
{
    FClientSettings dialog(adminId, true);
    showUsers(dialog);
    // The editor stays hidden until a new account is begun or a row is clicked.
    QVERIFY(!visible(dialog, "wUserContext"));

    click(dialog, "bUsersNew");
    QVERIFY(visible(dialog, "wUserContext"));
    type(dialog, "eUserLogin", "op2");
    type(dialog, "eUserPassword", "pw2");
    type(dialog, "eUserRetry", "pw2");
    QCOMPARE(text(dialog, "lUserState"), QStringLiteral("Password correct"));
    check(dialog, "eUserActive", true);
    click(dialog, "bUsersSave");

    // Columns are joined with "|" and NULL is spelt out. The new account has rfid_format NULL,
    // while the login below reports it as 0.
    QCOMPARE(rows("SELECT id, name, admin, enable, rfid_format, qr_format, fingerprint_vendor FROM users "
                  "ORDER BY id"),
        (QStringList{"1|admin|1|1|0|0|10", "2|op2|0|1|NULL|0|10"}));
    QVERIFY(isPasswordHash(storedHash(2)));
    // After the insert the editor holds the new id and the list selects its row, so a further Save
    // is an update.
    QCOMPARE(dialog.userInEditor(), 2);
    QCOMPARE(listNames(dialog, "listUsers"), (QStringList{"admin", "op2"}));
    QCOMPARE(dialog.findChild<QListView *>("listUsers")->currentIndex().row(), 1);

    const std::optional<SLoginResult> login = verifyLogin("op2", "pw2");
    QVERIFY(login);
    QCOMPARE(login->id, 2);
    QCOMPARE(login->rfidFormat, 0);
    QVERIFY(!verifyLogin("op2", "wrong"));
}

// The second Save must reuse id 2: a second insert would leave both "twice" and "renamed" in the
// table.
void TestAccounts::savesNewAccountOnceThenUpdatesIt()
{
    FClientSettings dialog(adminId, true);
    showUsers(dialog);
    click(dialog, "bUsersNew");
    type(dialog, "eUserLogin", "twice");
    click(dialog, "bUsersSave");
    type(dialog, "eUserLogin", "renamed");
    click(dialog, "bUsersSave");
    // Not ticked active: stored inactive, so it cannot log in; the empty
    // password was hashed like any other.
    QCOMPARE(rows("SELECT id, name, enable FROM users WHERE id > 1"), QStringList{"2|renamed|0"});
    QCOMPARE(checkPassword(QString(), storedHash(2)), PasswordMatch::Hashed);
    QVERIFY(!verifyLogin("renamed", QString()));
}

// Empty password fields on a stored account mean "keep the password", so the hash must stay the
// same string while the name changes.
void TestAccounts::editKeepsHashWithoutNewPassword()
{
    const QString before = storedHash(adminId);
    FClientSettings dialog(adminId, true);
    showUsers(dialog);
    clickRow(dialog, "listUsers", 0);
    QCOMPARE(dialog.userInEditor(), adminId);
    QCOMPARE(text(dialog, "eUserLogin"), QStringLiteral("admin"));
    QCOMPARE(text(dialog, "eUserPassword"), QString()); // a stored password is never shown
    type(dialog, "eUserLogin", "chief");
    click(dialog, "bUsersSave");

    QCOMPARE(rows("SELECT name, admin, enable FROM users"), QStringList{"chief|1|1"});
    QCOMPARE(storedHash(adminId), before);
    QCOMPARE(listNames(dialog, "listUsers"), QStringList{"chief"});
}

// The hash is checked in two ways: it differs from the old one, and "n3w" matches it. The login
// name was not touched, so "admin" still logs in.
void TestAccounts::editWithNewPasswordReplacesHash()
{
    const QString before = storedHash(adminId);
    FClientSettings dialog(adminId, true);
    showUsers(dialog);
    clickRow(dialog, "listUsers", 0);
    type(dialog, "eUserPassword", "n3w");
    type(dialog, "eUserRetry", "n3w");
    click(dialog, "bUsersSave");

    QVERIFY(storedHash(adminId) != before);
    QCOMPARE(checkPassword("n3w", storedHash(adminId)), PasswordMatch::Hashed);
    QVERIFY(verifyLogin("admin", "n3w"));
}

// The repeat field stays empty, so the two passwords differ. Save then refuses the whole edit: the
// valid new name "other" is not written either.
void TestAccounts::refusesDifferingPasswords()
{
    const QString before = storedHash(adminId);
    FClientSettings dialog(adminId, true);
    showUsers(dialog);
    clickRow(dialog, "listUsers", 0);
    type(dialog, "eUserLogin", "other");
    type(dialog, "eUserPassword", "only-one");
    QCOMPARE(text(dialog, "lUserState"), QStringLiteral("Error password"));
    click(dialog, "bUsersSave");
    QCOMPARE(rows("SELECT name FROM users"), QStringList{"admin"});
    QCOMPARE(storedHash(adminId), before);
}

void TestAccounts::deletesOtherAccountButNotOwn()
{
    // This account gets id 2, the owner named by the server row below. Its password "x" is never
    // checked here, so it need not be a hash.
    QVERIFY(exec("INSERT INTO users (name, password, admin, enable) VALUES ('gone', 'x', 0, 1)"));
    QVERIFY(exec("INSERT INTO servers (name, owner) VALUES ('kept', 2)"));
    FClientSettings dialog(adminId, true);
    showUsers(dialog);

    clickRow(dialog, "listUsers", 0);
    click(dialog, "bUserDelete"); // his own account: nothing happens
    QCOMPARE(rows("SELECT count(*) FROM users"), QStringList{"2"});
    QVERIFY(visible(dialog, "wUserContext"));

    clickRow(dialog, "listUsers", 1);
    QCOMPARE(dialog.userInEditor(), 2);
    click(dialog, "bUserDelete");
    QCOMPARE(rows("SELECT name FROM users"), QStringList{"admin"});
    // 0 means that no stored account is in the editor.
    QCOMPARE(dialog.userInEditor(), 0);
    QVERIFY(!visible(dialog, "wUserContext"));
    QCOMPARE(listNames(dialog, "listUsers"), QStringList{"admin"});
    // The deleted operator's connection points stay.
    QCOMPARE(rows("SELECT name FROM servers"), QStringList{"kept"});
}

void TestAccounts::nonAdministratorSeesOnlyOwnAccount()
{
    QVERIFY(exec("INSERT INTO users (name, password, admin, enable) VALUES ('op', 'x', 0, 1)"));
    QVERIFY(exec("INSERT INTO users (name, password, admin, enable) VALUES ('op3', 'y', 0, 1)"));
    // Opened for id 2 without administrator rights. The list then holds that account alone, so row
    // 0 is "op" here and not "admin".
    FClientSettings dialog(2, false);
    showUsers(dialog);
    QCOMPARE(listNames(dialog, "listUsers"), QStringList{"op"});
    auto *newItem = dialog.findChild<QToolButton *>("bUsersNew");
    QVERIFY(!newItem->isEnabled());
    QCOMPARE(newItem->styleSheet(), QStringLiteral("background-color: rgb(200, 200, 200);"));
    QVERIFY(!visible(dialog, "bUserDelete"));

    clickRow(dialog, "listUsers", 0);
    QVERIFY(!visible(dialog, "eUserAdministrator"));
    type(dialog, "eUserLogin", "op-renamed");
    type(dialog, "eUserPassword", "mine");
    type(dialog, "eUserRetry", "mine");
    // An operator may switch off his own account; the administrator box is hidden from him, and
    // the admin column stays 0.
    check(dialog, "eUserActive", false);
    click(dialog, "bUsersSave");
    QCOMPARE(rows("SELECT id, name, admin, enable FROM users ORDER BY id"),
        (QStringList{"1|admin|1|1", "2|op-renamed|0|0", "3|op3|0|1"}));
    QCOMPARE(checkPassword("mine", storedHash(2)), PasswordMatch::Hashed);
}

// The first character is the active flag, the second the connected flag. "11" gives green, a
// leading 1 without a second 1 gives brown, and without a leading 1 the connected flag no longer
// matters: "01" is as grey as "00".
void TestAccounts::rowIconColour_data()
{
    QTest::addColumn<QString>("flags");
    QTest::addColumn<QColor>("colour");
    const QColor green("#6BC57F"), brown("#B8623D"), grey("#76838b");
    QTest::newRow("active and connected") << "11" << green;
    QTest::newRow("active, not connected") << "10" << brown;
    QTest::newRow("active, connected unknown") << "1" << brown;
    QTest::newRow("not active") << "00" << grey;
    QTest::newRow("not active but connected") << "01" << grey;
    QTest::newRow("NULL flags") << "" << grey;
    QTest::newRow("not a digit") << "x1" << grey;
}

void TestAccounts::rowIconColour()
{
    QFETCH(QString, flags);
    QFETCH(QColor, colour);
    QCOMPARE(sqlListStateColor(flags), colour);
}

void TestAccounts::screenshot()
{
    // With the default account in row 0, these two take rows 1 and 2. An enable of NULL must look
    // the same as 0.
    QVERIFY(exec("INSERT INTO users (name, password, admin, enable) VALUES ('inactive', 'x', 0, 0)"));
    QVERIFY(exec("INSERT INTO users (name, password, admin, enable) VALUES ('null-enable', 'x', 0, NULL)"));
    FClientSettings dialog(adminId, true);
    showUsers(dialog);
    clickRow(dialog, "listUsers", 0);
    const QImage image = TestSupport::grab(&dialog, "clientsettings", "users-page");
    QCOMPARE(image.size(), QSize(884, 616));

    // The list paints the active account's icon green, the two others grey-blue.
    auto *view = dialog.findChild<QListView *>("listUsers");
    const QImage list = view->viewport()->grab().toImage();
    auto iconOf = [&](int row) {
        // visualRect() is relative to the viewport, and so is the grabbed image, so the row's
        // rectangle needs no shift before the 20 by 20 square is cut out, 6 in from its corner.
        const QRect rect = view->visualRect(view->model()->index(row, 0));
        return list.copy(rect.left() + 6, rect.top() + 6, 20, 20);
    };
    QVERIFY(TestSupport::colourShare(iconOf(0), QColor("#6BC57F"), 12) > 0.1);
    QVERIFY(TestSupport::colourShare(iconOf(1), QColor("#76838b"), 12) > 0.1);
    QVERIFY(TestSupport::colourShare(iconOf(2), QColor("#76838b"), 12) > 0.1);
    // Grey being present is not enough: the inactive account's icon must hold no green at all.
    QCOMPARE(TestSupport::colourShare(iconOf(1), QColor("#6BC57F"), 12), 0.0);
    // The editor's verdict is green.
    QVERIFY(TestSupport::colourShare(dialog.findChild<QLabel *>("lUserState")->grab().toImage(),
                QColor(107, 197, 127), 40) > 0.0);
}
