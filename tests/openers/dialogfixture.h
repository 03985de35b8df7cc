#pragma once
#include <QString>

#include <memory>

class CDataProvider;

// What the dialog tests set up: the local database with its connection
// points to test peers, and the program's hub ended cleanly.
namespace DialogFixture {

// A fresh local database on Qt's own driver, as the start-up steps make it.
bool freshDatabase();
// A connection point to a peer on loopback, with the test login.
void addServerRow(const QString &name, quint16 port);
// Ends the hub: every connection finished and its thread waited for.
void releaseHub(std::unique_ptr<CDataProvider> &hub);

} // namespace DialogFixture
