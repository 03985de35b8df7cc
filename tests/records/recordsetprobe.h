/*
 * Lets a test feed raw replies straight into CObject's merging and then look at the rows, with no
 * network in between. A test passes metadata and bodies through readMetadata() and merge(), reads
 * back by row or through rowOf(), and checks updates to see how often a refresh was asked for.
 */
#pragma once
#include "cobject.h"

// A record set without a server: the replies and events a test hands it are
// merged and applied as the record list and the single record do.
class RecordSetProbe : public CObject
{
    Q_OBJECT
public:
    explicit RecordSetProbe(const QString &section = QStringLiteral("Posts"))
        : CObject(nullptr, section)
    { }

    int server() override { return 0; }
    int id() override { return 0; }
    // The accessors without a row read row 0, where a single record has its data.
    QVariant value(int column) override { return CObject::value(0, column); }
    QVariant value(const QString &name) override { return CObject::value(0, name); }
    int link(int column) override { return CObject::link(0, column); }
    int link(const QString &name) override { return CObject::link(0, name); }
    QString view(int column) override { return CObject::view(0, column); }
    QString view(const QString &name) override { return CObject::view(0, name); }
    QJsonArray array(int column) override { return CObject::array(0, column); }
    QJsonArray array(const QString &name) override { return CObject::array(0, name); }
    // Counts the request and sends nothing.
    void update() override { ++updates; }

    void readMetadata(const QByteArray &metadata) { updateHeaders(metadata); }
    void merge(const QByteArray &body, int server, bool clearing = false) { updateData(body, server, clearing); }
    void setRecordLimit(int value) { recordLimit = value; }
    int rowOf(int server, int id) { return findRow(server, id); }

    int updates = 0;

public slots:
    // Connection changes leave the merged rows alone.
    void serverConnected(int) override { }
    void serverDisconnected(int) override { }
};
