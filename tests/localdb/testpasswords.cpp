/*
 * Tests password hashing, password checking and where the database key and the initial password
 * come from. A stored password is either a hash or legacy clear text, and the result of a check
 * says which form matched. The key and initial password tests use a redirected system scope and a
 * fresh directory, and cleanup() empties that scope after each test so that no deployment value
 * reaches the next one.
 */
#include "testpasswords.h"

#include "deploymentsettings.h"
#include "localdbfixture.h"
#include "passwordhash.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>

void TestPasswords::cleanup()
{
    QSettings(QSettings::SystemScope, QStringLiteral("Tessarin"), QStringLiteral("Client")).clear();
}

void TestPasswords::hashIsSaltedAndMarked()
{
    const QString first = hashPassword(QStringLiteral("vorpe"));
    const QString second = hashPassword(QStringLiteral("vorpe"));
    QVERIFY(first.startsWith(QLatin1String("$argon2id$")));
    QVERIFY(isPasswordHash(first));
    QVERIFY2(first != second, "each hash has its own salt");
    QVERIFY(!first.contains(QLatin1String("vorpe")));
}

void TestPasswords::checkPassword_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("expected");

    const QString hash = hashPassword(QStringLiteral("Пароль-1"));
    const int none = int(PasswordMatch::NoMatch);
    QTest::newRow("hash, right") << hash << QStringLiteral("Пароль-1") << int(PasswordMatch::Hashed);
    QTest::newRow("hash, wrong") << hash << QStringLiteral("Пароль-2") << none;
    QTest::newRow("hash, letter case") << hash << QStringLiteral("пароль-1") << none;
    QTest::newRow("hash, empty") << hash << QString() << none;
    // The stored hash must be verified against, not compared as text: typing the very same
    // characters gives NoMatch.
    QTest::newRow("hash typed as clear text") << hash << hash << none;
    QTest::newRow("legacy, right") << QStringLiteral("secret") << QStringLiteral("secret") << int(PasswordMatch::Legacy);
    QTest::newRow("legacy, trailing blank") << QStringLiteral("secret") << QStringLiteral("secret ") << none;
    QTest::newRow("legacy, prefix") << QStringLiteral("secret") << QStringLiteral("secre") << none;
    // Stored and typed text are equal here, yet a text that begins like a hash must not fall back
    // to the legacy comparison.
    QTest::newRow("damaged hash") << QStringLiteral("$argon2id$v=19$garbage") << QStringLiteral("$argon2id$v=19$garbage")
                                  << none;
}

void TestPasswords::checkPassword()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(int, expected);
    // The leading :: picks the function under test; without it the name would mean this slot,
    // which takes no arguments.
    QCOMPARE(int(::checkPassword(typed, stored)), expected);
}

void TestPasswords::generatedKeyIsKeptOwnerOnly()
{
    TestSupport::useTestSystemScope();
    const QString dir = LocalDbFixture::freshDirectory() + QLatin1Char('/');

    const QString key = databaseKey(dir);
    QVERIFY(QRegularExpression(QStringLiteral("^[A-Za-z0-9]{25}$")).match(key).hasMatch());
    const QString keyFile = dir + QLatin1String(databaseKeyFileName);
    // Qt reports the rights of the owner and of the current user separately. The test owns the
    // file, so mode 0600 shows as both pairs.
    QCOMPARE(QFile::permissions(keyFile),
             QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser); // 0600
    QCOMPARE(databaseKey(dir), key);
    QVERIFY(!QFile::exists(keyFile + QStringLiteral(".tmp")));
    QVERIFY(generateDatabaseKey() != generateDatabaseKey());
}

void TestPasswords::deploymentValuesWin()
{
    TestSupport::useTestSystemScope();
    const QString dir = LocalDbFixture::freshDirectory() + QLatin1Char('/');
    QCOMPARE(initialPassword(), QStringLiteral("vorpe"));
    {
        // Leaving the block destroys the QSettings object, which writes out its pending changes
        // before the values are read below.
        QSettings deployment(QSettings::SystemScope, QStringLiteral("Tessarin"), QStringLiteral("Client"));
        deployment.setValue(QStringLiteral("deployment/database_key"), QStringLiteral("DeploymentKeyOf25Letters1"));
        deployment.setValue(QStringLiteral("deployment/initial_password"), QStringLiteral("first-pass"));
    }
    QCOMPARE(databaseKey(dir), QStringLiteral("DeploymentKeyOf25Letters1"));
    QVERIFY2(!QFile::exists(dir + QLatin1String(databaseKeyFileName)), "a deployment key makes no key file");
    QCOMPARE(initialPassword(), QStringLiteral("first-pass"));
}
