#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

// The live state of one access channel as the server keeps it in
// "SkudChannelsStates". A new channel starts with these values; every moment
// starts at 1 January 2000, 00:00:00.000 local time.
struct SSkudChannelState
{
    // Made once: a local date-time costs a time zone look-up.
    static QDateTime neutralMoment()
    {
        static const QDateTime moment(QDate(2000, 1, 1), QTime(0, 0), Qt::LocalTime);
        return moment;
    }

    QString name;
    int mode = 0; // 0 normal, 1 blocked, 2 open
    bool enable = false;
    int state = 0; // below 2: the device is offline
    QDateTime stateMoment = neutralMoment();
    int lockState = 0; // 0 closed, 1 open, 2 forced, 3 blocked
    QDateTime lockStateMoment = neutralMoment();
    int doorState = 0; // 0 closed, 1 open, 2 held open
    QDateTime doorStateMoment = neutralMoment();
    bool defect = false;
    QDateTime defectMoment = neutralMoment();
    bool cracked = false;
    QDateTime crackedMoment = neutralMoment();
    bool fire = false;
    QDateTime fireMoment = neutralMoment();
    bool sabotage = false;
    QDateTime sabotageMoment = neutralMoment();
    int authDirection = 0; // 0 exit, 1 entry
    QString authPerson;
    QDateTime authMoment = neutralMoment();

    // Whether a watcher sees a difference: every field but the six state
    // moments (the moment of the last authorisation counts).
    bool differsVisibly(const SSkudChannelState &other) const
    {
        return name != other.name || mode != other.mode || enable != other.enable || state != other.state
            || lockState != other.lockState || doorState != other.doorState || defect != other.defect
            || cracked != other.cracked || fire != other.fire || sabotage != other.sabotage
            || authDirection != other.authDirection || authPerson != other.authPerson
            || authMoment != other.authMoment;
    }
};
