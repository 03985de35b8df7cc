#pragma once
#include <QObject>

// Object button names and journal filters, without a window.
class TestTargets : public QObject
{
    Q_OBJECT
private slots:
    void objectTarget_data();
    void objectTarget();
    void journalFilter_data();
    void journalFilter();
};
