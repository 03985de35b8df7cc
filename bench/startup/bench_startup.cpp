// Start-up of the built program, as the operator meets it: from starting the
// process to the login dialog on screen, and from pressing Return in the
// dialog to the main window with the section menu of a server. The server is
// the standalone peer with the demo scenario on loopback; the program works
// in a mount namespace of its own where a folder of the benchmark stands in
// for /var/lib. Needs an X server (run.sh starts one).
//
//   bench_startup RUNS PEER_CERTS_DIR
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTextStream>
#include <QThread>

#include <algorithm>
#include <unistd.h>

namespace {

QTextStream out(stdout);

QStringList namespaceArguments()
{
    QStringList arguments { "--mount", "--propagation", "private" };
    if (::geteuid() != 0)
        arguments.prepend("--map-root-user");
    return arguments;
}

bool xdotool(const QStringList &arguments, QString *output = nullptr)
{
    QProcess tool;
    tool.start("xdotool", arguments);
    if (!tool.waitForFinished(10000))
        return false;
    if (output)
        *output = QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
    return tool.exitCode() == 0;
}

QString visibleWindow(qint64 pid, const QString &name)
{
    QString found;
    xdotool({ "search", "--all", "--onlyvisible", "--pid", QString::number(pid), "--name", name }, &found);
    return found.section('\n', 0, 0);
}

double median(QVector<double> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const int middle = values.size() / 2;
    return values.size() % 2 ? values.at(middle) : (values.at(middle - 1) + values.at(middle)) / 2;
}

bool fileHas(const QString &fileName, const QByteArray &text)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) && file.readAll().contains(text);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? QByteArray(argv[1]).toInt() : 7;
    const QString certs = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    const QString bin = QCoreApplication::applicationDirPath();
    const QString source = QStringLiteral(TESSARIN_SOURCE_DIR);
    const QString scenario = source + "/tests/demo/demo-scenario.json";
    const QString work = QDir(bin).filePath("../bench-startup");
    QDir(work).removeRecursively();
    QDir().mkpath(work + "/var-lib");
    const QString log = work + "/program.log";
    // The program, the tool and the peer keep their settings here, never in
    // the user's own store.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(work + "/config"));

    QProcess peer;
    peer.start(bin + "/tessarin-peer", { "--scenario", scenario, "--certificate", certs + "/server.pem", "--key",
                                           certs + "/server.key", "--port", "0" });
    QString said;
    const QRegularExpression listening("listening on 127\\.0\\.0\\.1:(\\d+)");
    while (!said.contains(listening) && peer.waitForReadyRead(10000))
        said += QString::fromUtf8(peer.readAllStandardOutput());
    const QString port = listening.match(said).captured(1);
    if (port.isEmpty()) {
        out << "bench_startup: the peer did not start\n";
        return 1;
    }

    // The database, its default account and the connection point, once.
    const int prepared = QProcess::execute("unshare", namespaceArguments()
        + QStringList { "sh", "-c", "mount --bind \"$0\" /var/lib && exec \"$1\" --port \"$2\" --scenario \"$3\" "
                                    "--trust \"$4\" >/dev/null",
              work + "/var-lib", bin + "/tessarin-demo-point", port, scenario, certs + "/ca.pem" });
    if (prepared != 0) {
        out << "bench_startup: the connection point could not be made\n";
        return 1;
    }

    QVector<double> toLogin;
    QVector<double> toMenu;
    for (int run = 0; run < runs; ++run) {
        QFile::remove(log);
        QProcess program;
        program.setProgram("unshare");
        program.setArguments(namespaceArguments()
            + QStringList { "sh", "-c", "mount --bind \"$0\" /var/lib && exec \"$1\"", work + "/var-lib",
                  bin + "/Tessarin.Client" });
        program.setStandardOutputFile(log);
        program.setStandardErrorFile(log, QIODevice::Append);

        QElapsedTimer clock;
        clock.start();
        program.start();
        QString dialog;
        while ((dialog = visibleWindow(program.processId(), "^Tessarin$")).isEmpty() && clock.elapsed() < 30000)
            QThread::msleep(2);
        const double login = clock.nsecsElapsed() / 1e6;

        xdotool({ "windowfocus", "--sync", dialog, "type", "--delay", "0", "admin" });
        xdotool({ "key", "Tab" });
        xdotool({ "type", "--delay", "0", "vorpe" });
        clock.restart();
        xdotool({ "key", "Return" });
        while (clock.elapsed() < 30000
            && !(fileHas(log, "FMain::updateMenu() ")
                && !visibleWindow(program.processId(), "^Tessarin\\.Client$").isEmpty()))
            QThread::msleep(2);
        const double menu = clock.nsecsElapsed() / 1e6;

        program.terminate();
        if (!program.waitForFinished(10000))
            program.kill();
        program.waitForFinished(5000);
        out << QString("run %1: login dialog %2 ms, main window with menu %3 ms\n")
                   .arg(run + 1)
                   .arg(login, 0, 'f', 1)
                   .arg(menu, 0, 'f', 1);
        out.flush();
        toLogin.append(login);
        toMenu.append(menu);
    }
    peer.terminate();
    peer.waitForFinished(5000);

    out << QString("start to login dialog: median %1 ms of %2 runs (target < 1000 ms)\n")
               .arg(median(toLogin), 0, 'f', 1)
               .arg(runs);
    out << QString("login to main window with the peer's menu: median %1 ms (target < 1500 ms)\n")
               .arg(median(toMenu), 0, 'f', 1);
    return 0;
}
