#pragma once
#include <QObject>

// A program that died while it wrote an encrypted database (or changed its
// key) and is started again: a first open with a wrong key leaves every file
// as it is, the right key then finds every committed transaction.
class TestCrash : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void diesWhileWriting_data();
    void diesWhileWriting();
    void diesWhileRekeying_data();
    void diesWhileRekeying();
    void diesWhileEncrypting_data();
    void diesWhileEncrypting();
};
