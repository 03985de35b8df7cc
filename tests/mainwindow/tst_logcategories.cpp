/*
 * Checks every category through the one list that categories() returns, so a new subsystem is
 * covered once its category is added there. Filter rules are state of the whole process:
 * rulesTurnThemOn() changes them, and cleanup(), which Qt Test runs after each test function even
 * when it failed, replaces them before the next one starts.
 */
#include "tst_logcategories.h"

#include "cardserviceslog.h"
#include "cardslog.h"
#include "hublog.h"
#include "localdblog.h"
#include "mainwindowlog.h"
#include "providerlog.h"
#include "recordslog.h"
#include "rpclog.h"
#include "shelllog.h"
#include "treelog.h"

#include <QLoggingCategory>
#include <QTest>

namespace {

QList<const QLoggingCategory *> categories()
{
    return { &lcShell(), &lcLocalDb(), &lcRpc(), &lcRecords(), &lcTree(), &lcCards(), &lcCardService(),
        &lcProvider(), &lcHub(), &lcMainWindow() };
}

} // namespace

void TestLogCategories::cleanup()
{
    QLoggingCategory::setFilterRules(QString());
}

void TestLogCategories::quietByDefault()
{
    QVERIFY2(qEnvironmentVariableIsEmpty("QT_LOGGING_RULES"), "run without logging rules of the caller");
    for (const QLoggingCategory *category : categories()) {
        QVERIFY2(QByteArray(category->categoryName()).startsWith("tessarin."), category->categoryName());
        QVERIFY2(!category->isDebugEnabled(), category->categoryName());
        QVERIFY2(category->isWarningEnabled(), category->categoryName());
    }
}

void TestLogCategories::rulesTurnThemOn()
{
    QLoggingCategory::setFilterRules(QStringLiteral("tessarin.*.debug=true"));
    for (const QLoggingCategory *category : categories())
        QVERIFY2(category->isDebugEnabled(), category->categoryName());
    // A second call replaces the earlier rules instead of adding to them, so lcRecords, on under
    // the wildcard, is off again here.
    QLoggingCategory::setFilterRules(QStringLiteral("tessarin.rpc.debug=true"));
    QVERIFY(lcRpc().isDebugEnabled());
    QVERIFY(!lcRecords().isDebugEnabled());
}
