#pragma once
#include <QVariantHash>

// Result codes of a card job's "error".
enum CardJobError {
    CardJobOk = 0,
    CardJobNoKeys = 1,        // the card keys cannot be derived
    CardJobCardFailed = 2,    // authentication, a write, the sector or a card command failed
    CardJobTypeRefused = 3,   // the card's type is not among "allowTypes"
    CardJobRetry = 5          // a Classic write or clear goes on with the system's keys
};

// The DESFire application of the system's scheme.
constexpr int systemDesfireAid = 0x1210fb;

// An integer value of the job, or `fallback` when the key is absent.
int cardJobInt(const QVariantHash &job, const char *key, int fallback = 0);

// Ends a job as failed: "uid" emptied, "error" set.
void failCardJob(QVariantHash &job, CardJobError error);

// The job as text for the debug log, with the values of the secret keys
// ("seed", "keyAES", "keyA", "keyB") replaced by a mark of their presence.
QString cardJobLogText(const QVariantHash &job);
