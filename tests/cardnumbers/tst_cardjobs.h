#pragma once
#include <QObject>

// Card operations handed to a real hub, whose stand-in card encoder answers
// from a queue of prepared results.
class TestCardJobs : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void followsTheReader();
    void acceptedReadBeginsAndFinishes();
    void refusedJobsAreReleasedWithoutSignals();
    void twoSchemesBeginAndFinishTwice();
    void noSchemeEnabledStartsNothing();
    void withoutHubNothingStarts();
    void hubWithoutReaderReleasesJobs();
    void emitateGivesASampleCard();
};
