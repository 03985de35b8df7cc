#pragma once
#include <QList>
#include <QMutex>
#include <QObject>
#include <QVariantHash>

// The card encoder. Until the NFC reader's worker is built, this encoder
// answers from a queue of prepared results: `status` is whether a reader is
// set present, and each job handed to `execCard` comes back through
// `readCardCompleted` with the next prepared result written into it (or an
// "error" of 1 when none is left), from the event loop, never inside
// `execCard`.
class cEncryptCardCreator : public QObject
{
    Q_OBJECT
public:
    cEncryptCardCreator();
    ~cEncryptCardCreator() override;

    bool status() const;
    // From then on the encoder owns the job until `readCardCompleted`.
    void execCard(QVariantHash *job);

    // What the stand-in reader holds, for every encoder made from then on.
    static void setReaderPresent(bool present);
    static void queueResult(const QVariantHash &result);
    static void clearResults();

signals:
    void statusChanges(bool ready);
    void readCardCompleted(QVariantHash *job);

private:
    void complete(QVariantHash *job);

    QList<QVariantHash *> jobs; // taken, not yet handed back
};

Q_DECLARE_METATYPE(QVariantHash *)
