// Rates of the VAULTBASE driver against Qt's QSQLITE on one workload: 100,000
// inserts in one transaction, a full scan, and 10,000 point selects by key.
// Each figure is the best of several rounds on a fresh file. VAULTBASE runs
// plain and with a password (the default cipher "aes256cbc", as the client's
// database); the AES path is the one the processor check selects.
#include "aes.h"
#include "benchworkload.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QTextStream>
#include <QVector>

#include <algorithm>

using namespace BenchWorkload;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // The plug-ins stand in bin/lib/sqldrivers, as for the client.
    QCoreApplication::addLibraryPath(QCoreApplication::applicationDirPath() + QStringLiteral("/lib"));
    const int rounds = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 5;

    const QString password = QStringLiteral("bench password");
    QVector<Setup> setups{
        {QStringLiteral("QSQLITE"), QStringLiteral("QSQLITE"), QString(), QString()},
        {QStringLiteral("VAULTBASE"), QStringLiteral("VAULTBASE"), QString(), QString()},
        {QStringLiteral("VAULTBASE aes256"), QStringLiteral("VAULTBASE"), password, QString()},
    };
    if (QSqlDatabase::isDriverAvailable(QStringLiteral("VAULTBASE_AVX")))
        setups.append({QStringLiteral("VAULTBASE_AVX aes256"), QStringLiteral("VAULTBASE_AVX"), password, QString()});

    QTextStream out(stdout);
    out << "rows: " << insertedRows << " inserted in one transaction, full scan, " << pointSelects
        << " point selects by key; best of " << rounds << " rounds\n";
    out << "AES path: " << vaultbaseAesPathName(vaultbaseAesPath()) << " (AES-NI "
        << (vaultbaseAesNiAvailable() ? "present" : "absent") << ")\n";
    return measureAll(out, setups, rounds) ? 0 : 1;
}
