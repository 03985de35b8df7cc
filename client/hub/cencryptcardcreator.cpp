/*
 * Answers card jobs from a process-wide queue of prepared results. A job goes from execCard into
 * the jobs list, and a zero-delay timer later runs complete, which merges one result into the
 * job's hash and hands it back. The reader flag and the queue are shared by every instance under
 * one mutex, which does not cover the jobs list.
 */
#include "cencryptcardcreator.h"

#include <QMutexLocker>
#include <QTimer>

namespace {

QMutex preparedMutex;
bool readerPresent = false;
QList<QVariantHash> preparedResults;

} // namespace

cEncryptCardCreator::cEncryptCardCreator()
    : QObject(nullptr)
{
    qRegisterMetaType<QVariantHash *>("QVariantHash*");
    // The signal waits for the event loop, because nobody can be connected while the constructor
    // still runs.
    if (status())
        QTimer::singleShot(0, this, [this] { emit statusChanges(true); });
}

cEncryptCardCreator::~cEncryptCardCreator()
{
    // Jobs never handed back are the encoder's to free.
    qDeleteAll(jobs);
}

bool cEncryptCardCreator::status() const
{
    QMutexLocker locker(&preparedMutex);
    return readerPresent;
}

void cEncryptCardCreator::execCard(QVariantHash *job)
{
    if (!job)
        return;
    jobs.append(job);
    QTimer::singleShot(0, this, [this, job] { complete(job); });
}

void cEncryptCardCreator::complete(QVariantHash *job)
{
    if (!jobs.removeOne(job))
        return;
    QVariantHash result;
    {
        // The lock ends before the signal, so a slot may call queueResult without deadlocking.
        QMutexLocker locker(&preparedMutex);
        if (preparedResults.isEmpty())
            result.insert(QStringLiteral("error"), 1);
        else
            result = preparedResults.takeFirst();
    }
    // Keys the job already holds stay, unless the result has the same key.
    for (auto it = result.constBegin(); it != result.constEnd(); ++it)
        job->insert(it.key(), it.value());
    emit readCardCompleted(job);
}

void cEncryptCardCreator::setReaderPresent(bool present)
{
    QMutexLocker locker(&preparedMutex);
    readerPresent = present;
}

void cEncryptCardCreator::queueResult(const QVariantHash &result)
{
    QMutexLocker locker(&preparedMutex);
    preparedResults.append(result);
}

void cEncryptCardCreator::clearResults()
{
    QMutexLocker locker(&preparedMutex);
    preparedResults.clear();
}
