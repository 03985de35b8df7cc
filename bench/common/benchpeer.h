#pragma once
#include <QString>

class CLightHub;
class QProcess;

namespace BenchPeer {

// Starts the standalone test peer beside the benchmark on the scenario file
// with the test certificates and a free port; the port, or 0 when it did not
// start within 10 s.
quint16 start(QProcess &peer, const QString &scenarioFile);
// A light hub, also the global data provider, with a session as the test
// user to server 1 at 127.0.0.1:port; null when none opened within 10 s.
CLightHub *connect(quint16 port);

} // namespace BenchPeer
