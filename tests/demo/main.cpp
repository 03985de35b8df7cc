// tessarin-demo-point: gives an operator of the local database a connection
// point to the demo peer on loopback and makes the client trust the peer's
// authority, so that the client can be tried without security servers.
//
//   tessarin-demo-point --operator admin --port 47010 --scenario demo-scenario.json --trust ca.pem
//
// Exit code 0: the operator's only connection point is the demo one (added
// or brought up to date), start the peer. 3: the operator has connection
// points of his own; nothing was changed. 1: the database cannot be used.
#include "localdatabase.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

namespace {

const QString demoName = QStringLiteral("Demo server");
const QString demoAddress = QStringLiteral("127.0.0.1");

QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

// The first account of the scenario: the login the demo peer accepts.
bool scenarioAccount(const QString &fileName, QString *login, QString *password)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QJsonObject user =
        QJsonDocument::fromJson(file.readAll()).object().value("users").toArray().first().toObject();
    *login = user.value("login").toString();
    *password = user.value("password").toString();
    return !login->isEmpty();
}

int operatorId(const QString &name)
{
    QSqlQuery query;
    query.prepare("SELECT id FROM users WHERE name = ?");
    query.addBindValue(name);
    return query.exec() && query.next() ? query.value(0).toInt() : 0;
}

} // namespace

int main(int argc, char *argv[])
{
    // The database steps may ask a question; nobody is there to answer it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::addLibraryPath(QCoreApplication::applicationDirPath() + "/lib");

    QCommandLineParser parser;
    parser.setApplicationDescription("Adds a connection point to the demo peer for an operator.");
    parser.addHelpOption();
    const QCommandLineOption owner("operator", "Operator account of the local database.", "name", "admin");
    const QCommandLineOption port("port", "Port of the demo peer on 127.0.0.1.", "number");
    const QCommandLineOption scenario("scenario", "The peer's scenario, for its login.", "file");
    const QCommandLineOption trust("trust", "Authority of the peer's certificate (PEM).", "file");
    parser.addOptions({ owner, port, scenario, trust });
    parser.process(app);
    if (!parser.isSet(port) || !parser.isSet(scenario) || !parser.isSet(trust)) {
        err() << "tessarin-demo-point: --port, --scenario and --trust are needed\n";
        return 2;
    }

    QString login;
    QString password;
    if (!scenarioAccount(parser.value(scenario), &login, &password)) {
        err() << "tessarin-demo-point: the scenario names no account\n";
        return 2;
    }

    // Nobody is there to answer a restore question: it is declined.
    prepareDatabase(databaseLocation(), {});
    const int id = operatorId(parser.value(owner));
    if (id == 0) {
        err() << "tessarin-demo-point: no operator " << parser.value(owner) << " in the local database\n";
        return 1;
    }

    QSqlQuery points;
    points.prepare("SELECT id, name, address FROM servers WHERE owner = ?");
    points.addBindValue(id);
    if (!points.exec()) {
        err() << "tessarin-demo-point: " << points.lastError().text() << "\n";
        return 1;
    }
    int demoId = 0;
    while (points.next()) {
        if (points.value(1).toString() != demoName || points.value(2).toString() != demoAddress)
            return 3;
        demoId = points.value(0).toInt();
    }

    QSqlQuery write;
    if (demoId == 0) {
        write.prepare("INSERT INTO servers (name, user, password, address, port, connected, authorization, owner) "
                      "VALUES (?, ?, ?, ?, ?, 0, 1, ?)");
        write.addBindValue(demoName);
        write.addBindValue(login);
        write.addBindValue(password);
        write.addBindValue(demoAddress);
        write.addBindValue(parser.value(port).toInt());
        write.addBindValue(id);
    } else {
        write.prepare("UPDATE servers SET user = ?, password = ?, port = ?, authorization = 1 WHERE id = ?");
        write.addBindValue(login);
        write.addBindValue(password);
        write.addBindValue(parser.value(port).toInt());
        write.addBindValue(demoId);
    }
    if (!write.exec()) {
        err() << "tessarin-demo-point: " << write.lastError().text() << "\n";
        return 1;
    }

    QSettings settings("Tessarin", "Client");
    const QString authority = QFileInfo(parser.value(trust)).absoluteFilePath();
    const QString before = settings.value("tls/caCertificates").toString();
    if (!before.isEmpty() && before != authority)
        err() << "tessarin-demo-point: tls/caCertificates was " << before << "\n";
    settings.setValue("tls/caCertificates", authority);
    QTextStream(stdout) << "tessarin-demo-point: " << demoName << " " << demoAddress << ":" << parser.value(port)
                        << " for " << parser.value(owner) << Qt::endl;
    return 0;
}
