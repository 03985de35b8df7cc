#pragma once
#include <QObject>

// Messages: the filter, one pop-up per title and text, the stacking rule and
// what the operator sees of the stack.
class TestHubMessages : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void filter_data();
    void filter();
    void serverTitle_data();
    void serverTitle();
    void stackingRule_data();
    void stackingRule();
    void onePopupPerTitleAndText();
    void fullScreenDropsTheOldest();
    void pushedNotificationIsAPopupOfItsType_data();
    void pushedNotificationIsAPopupOfItsType();
    void grabbedStack();
};
