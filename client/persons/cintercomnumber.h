#pragma once
#include <QList>

// One call number of an intercom numbering plan and the persons who answer
// it, in the order the plan editor shows them. Owned by the plan's model.
class CIntercomNumber
{
public:
    explicit CIntercomNumber(int number, const QList<int> &abonents = QList<int>())
        : number(number)
        , abonents(abonents)
    { }

    int number;
    QList<int> abonents;
};
