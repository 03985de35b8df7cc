#pragma once
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>

#include <memory>

#include <signal.h>
#include <sys/types.h>

// The virtual card reader of the card reader tests (VPCD_CARD_SCRIPT is the
// card script's path).
const QString vpcdDriver = QStringLiteral("/usr/lib/pcsc/drivers/serial/libifdvpcd.so");
const QString pcscdSocket = QStringLiteral("/run/pcscd/pcscd.comm");

// pcscd with a vpcd reader named as an ACR122U, and the card script that
// plays the reader's chip and a Classic 1K card behind it. pcscd listens on
// /run/pcscd whatever it is told, so the tests of this area hold a lock and
// end their daemon by its pid.
class VirtualReader
{
public:
    bool start(QString *why)
    {
#ifdef TESSARIN_LIBNFC_WITHOUT_PCSC
        *why = QStringLiteral("built against a libnfc without acr122_pcsc; run scripts/install-deps.sh");
        return false;
#endif
        if (!QFile::exists(vpcdDriver) || QStandardPaths::findExecutable("pcscd").isEmpty()) {
            *why = QStringLiteral("pcscd or vsmartcard-vpcd is not installed");
            return false;
        }
        if (QFile::exists(pcscdSocket)) {
            *why = QStringLiteral("another pcscd runs (%1 exists)").arg(pcscdSocket);
            return false;
        }
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        port = probe.serverPort();
        probe.close();
        QDir(dir.path()).mkpath("conf");
        QFile conf(dir.filePath("conf/vpcd"));
        conf.open(QIODevice::WriteOnly);
        conf.write(QStringLiteral("FRIENDLYNAME \"ACS ACR122U PICC Interface\"\nDEVICENAME /dev/null:0x%1\n"
                                  "LIBPATH %2\nCHANNELID 0x%1\n")
                       .arg(port, 0, 16)
                       .arg(vpcdDriver)
                       .toUtf8());
        conf.close();
        pcscd.setProcessChannelMode(QProcess::MergedChannels);
        pcscd.setStandardOutputFile(dir.filePath("pcscd.log"));
        pcscd.start("pcscd", {"--foreground", "--config", dir.filePath("conf")});
        if (!pcscd.waitForStarted(5000)
            || !TestSupport::waitFor([] { return QFile::exists(pcscdSocket); }, 5000)) {
            *why = QStringLiteral("pcscd did not start");
            return false;
        }
        return true;
    }

    ~VirtualReader()
    {
        stopCard();
        stopDaemon();
    }

    void stopDaemon()
    {
        if (pcscd.state() != QProcess::NotRunning) {
            pauseDaemon(false);
            pcscd.terminate();
            if (!pcscd.waitForFinished(5000)) {
                pcscd.kill();
                pcscd.waitForFinished(5000);
            }
        }
    }

    // The card script; an empty UID leaves the reader's field empty. `more`
    // are further options of the script (a Plus card's answer).
    bool startCard(const QByteArray &uidHex, const QString &garble = QString(), const QStringList &more = {})
    {
        if (launchCard(uidHex, garble, more))
            return true;
        // The reader's port is picked free and then bound by the daemon: on a
        // busy machine another program can take it in between, and the reader
        // never listens. A new daemon on a new port, and the card once more.
        qWarning("VirtualReader: the card script reached no reader on port %d; the daemon starts again", port);
        stopCard();
        stopDaemon();
        QString why;
        return start(&why) && launchCard(uidHex, garble, more);
    }

    bool launchCard(const QByteArray &uidHex, const QString &garble, const QStringList &more)
    {
        stopCard();
        card = std::make_unique<QProcess>();
        card->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QStringList args{QStringLiteral(VPCD_CARD_SCRIPT), "--port", QString::number(port), "--state", statePath()};
        if (!uidHex.isEmpty())
            args << "--uid" << QString::fromLatin1(uidHex);
        if (!garble.isEmpty())
            args << "--garble" << garble;
        args << more;
        card->start("python3", args);
        said.clear();
        return card->waitForStarted(5000) && TestSupport::waitFor([&] {
                   said += card->readAllStandardOutput();
                   return said.contains("connected");
               }, 20000);
    }

    void stopCard()
    {
        if (!card)
            return;
        card->kill();
        card->waitForFinished(5000);
        card.reset();
    }

    // Stops the daemon as a hanging one would (SIGSTOP), or lets it go on.
    void pauseDaemon(bool pause)
    {
        if (pcscd.state() != QProcess::NotRunning)
            ::kill(pid_t(pcscd.processId()), pause ? SIGSTOP : SIGCONT);
    }

    QString statePath() const { return dir.filePath("card.json"); }

    bool daemonRunning() const { return pcscd.state() != QProcess::NotRunning; }

    // No card, and the next one starts blank.
    void clearCard()
    {
        stopCard();
        QFile::remove(statePath());
    }

    // The end of what the daemon wrote.
    QByteArray daemonLog() const
    {
        QFile log(dir.filePath("pcscd.log"));
        if (!log.open(QIODevice::ReadOnly))
            return {};
        if (log.size() > 2000)
            log.seek(log.size() - 2000);
        return log.readAll();
    }

    // The APDUs the card has answered so far (a card started with "--tell").
    int answeredApdus()
    {
        if (card)
            said += card->readAllStandardOutput();
        return int(said.count("apdu\n"));
    }

    QByteArray block(int number) const
    {
        return QByteArray::fromHex(state().value(QString::number(number)).toString().toLatin1());
    }

    // The frames a Plus card took, in order.
    QList<QByteArray> persoFrames() const
    {
        QList<QByteArray> frames;
        for (const QJsonValue &frame : state().value(QStringLiteral("perso")).toArray())
            frames.append(QByteArray::fromHex(frame.toString().toLatin1()));
        return frames;
    }

private:
    QJsonObject state() const
    {
        QFile file(statePath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(file.readAll()).object();
    }

    QTemporaryDir dir;
    QProcess pcscd;
    std::unique_ptr<QProcess> card;
    QByteArray said; // what the card wrote
    quint16 port = 0;
};
