#pragma once
#include <QObject>

// The debug lines of every subsystem: off by default, turned on by the
// logging rules; warnings stay on.
class TestLogCategories : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void quietByDefault();
    void rulesTurnThemOn();
};
