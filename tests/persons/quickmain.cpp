/*
 * Runs the QML tests of the persons pages against two test servers filled from one scenario text.
 * The first QML engine makes Setup start the servers, the hub, the shared collections and the
 * models; later engines get the same objects as context properties. QML files use `peers`, a
 * PersonsPeers, to read the calls the servers received, to change their records, rights and
 * answers, and to handle files and dialogs. Servers and hub live across the test files, so a
 * change made in one file can be met in the next. At the end the page objects go first, then the
 * hub, then the servers.
 */
#include "callprobe.h"
#include "capplicationsettings.h"
#include "cobjectprovider.h"
#include "cpersonstreemodel.h"
#include "ctreemodel.h"
#include "crpccontroller.h"
#include "crpcserver.h"
#include "ctestpeer.h"
#include "filepicker.h"
#include "pagetest.h"
#include "personshub.h"
#include "qmltype.h"
#include "rpctestsupport.h"
#include "serverpeers.h"

#include "testsupport.h"

#include <QApplication>
#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QProcess>
#include <QQmlContext>
#include <QQmlEngine>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QTranslator>

#include <memory>
#include <QWidget>
#include <QtQuickTest>

namespace {

// Both servers hold the same district and person ids, so that a call meant
// for one server shows on the other.
QByteArray scenario(int server)
{
    // arg() puts the server number in place of `%1`, so ids match while names differ: person 7 is
    // "Ivanov Ivan 1" on server 1 and "Ivanov Ivan 2" on server 2. The text must hold no other
    // percent sign followed by a digit, which arg() could take for a place marker. The @NAME@
    // markers are filled afterwards, so a `%1` inside their replacements would stay as it is.
    // Server 1 gets two access channels and server 2 four; Setup::start() waits for exactly these
    // six rows, so a channel added here changes the number there.
    return QStringLiteral(R"({ "sections": {
        "Posts": { "columns": [ { "name": "id", "type": "Std" }, { "name": "name", "type": "Std" },
                   { "name": "vorn", "type": "Std" } ],
                   "rows": [ { "id": 1, "name": "Guard %1", "vorn": 1 }, { "id": 2, "name": "Driver %1", "vorn": 0 } ] },
        "Districts": { "columns": [ { "name": "id", "type": "Std" }, { "name": "name", "type": "Std" },
                   { "name": "parent", "type": "Districts" }, { "name": "type", "type": "Std" },
                   { "name": "parent_type", "type": "Std" }, { "name": "intercom_number", "type": "Std" },
                   { "name": "vorn", "type": "Std" }, { "name": "parking", "type": "Std" },
                   { "name": "intercom", "type": "Std" }, { "name": "cache", "type": "Std" } ],
                   "fields": [ "id", "name", "descriptor", "flags", "parent_id", "parent_name", "type", "parent_type",
                               "intercom_number", "vorn", "parking", "intercom", "cache" ],
                   "rows": [ { "id": 10, "name": "Office %1", "flags": "1", "parent_id": 0, "type": 1, "cache": 1,
                               "vorn": 1, "parking": 1 },
                             { "id": 11, "name": "Sales %1", "flags": "4", "parent_id": 10, "type": 4, "parent_type": 1,
                               "cache": 2 } ] },
        "Persons": { "columns": [ { "name": "id", "type": "Std" }, { "name": "name", "type": "Std" },
                   { "name": "district", "type": "Districts" }, { "name": "post", "type": "Posts" },
                   { "name": "lastname", "type": "Std" }, { "name": "firstname", "type": "Std" },
                   { "name": "patronymic", "type": "Std" }, { "name": "gender", "type": "Std" },
                   { "name": "phone", "type": "Std" }, { "name": "description", "type": "Std" },
                   { "name": "photo", "type": "Std" }, { "name": "face", "type": "Std" },
                   { "name": "superuser", "type": "Std" }, { "name": "archive", "type": "Std" },
                   { "name": "exchange", "type": "Std" }, { "name": "vorn", "type": "Std" },
                   { "name": "parking", "type": "Std" }, { "name": "intercom", "type": "Std" },
                   { "name": "nerida", "type": "Std" }, { "name": "exchange_agent", "type": "Std" },
                   { "name": "exchange_moment", "type": "Std" }, { "name": "account", "type": "Std" },
                   { "name": "intercom_abonent", "type": "IntercomAbonent" } ],
                   "fields": [ "id", "name", "descriptor", "flags", "lastname", "firstname", "patronymic",
                               "district", "district_id", "district_name", "post", "post_id", "post_name",
                               "gender", "phone", "description", "photo", "face", "superuser", "archive",
                               "exchange", "exchange_agent", "exchange_moment", "vorn", "parking", "intercom",
                               "nerida", "account", "intercom_abonent_id", "intercom_abonent_name" ],
                   "rows": [ { "id": 7, "intercom_abonent_id": 55, "name": "Ivanov Ivan %1", "lastname": "Ivanov", "firstname": "Ivan",
                               "district_id": 11, "district_name": "Sales %1", "gender": 1, "vorn": 1,
                               "intercom": 1, "parking": 1, "face": "FACE7", "phone": "8(912)345-67-89",
                               "account": "TA-0007" },
                             { "id": 8, "name": "Loose Lena %1", "lastname": "Loose", "firstname": "Lena",
                               "district_id": 0, "gender": 2, "exchange": 1, "nerida": 1, "exchange_agent": "HR base",
                               "exchange_moment": "2026-12-01 09:30:05", "account": "TA-0008" },
                             { "id": 9, "name": "Old Oleg %1", "lastname": "Old", "firstname": "Oleg",
                               "district_id": 10, "archive": true } ] },
        "Authenticators": { "columns": [ { "name": "id", "type": "Std" }, { "name": "person", "type": "Persons" },
                   { "name": "type", "type": "AuthenticatorTypes" }, { "name": "cell", "type": "Cells" },
                   { "name": "enable", "type": "Std" }, { "name": "start", "type": "Std" },
                   { "name": "end", "type": "Std" }, { "name": "body", "type": "Std" },
                   { "name": "description", "type": "Std" } ],
                   "fields": [ "id", "person_id", "person_name", "type_id", "type_name", "cell_id", "cell_name",
                               "enable", "start", "end", "body", "description", "rfidType", "context" ],
                   "rows": [
                     { "id": 101, "person_id": 7, "type_id": 1, "cell_id": 1, "enable": 1, "start": "2020-01-01 00:00:00", "end": "2090-01-01 00:00:00", "body": "C1" },
                     { "id": 102, "person_id": 7, "type_id": 1, "cell_id": 2, "enable": 1, "start": "2020-01-01 00:00:00", "end": "2090-01-01 00:00:00", "body": "C2" },
                     { "id": 103, "person_id": 7, "type_id": 1, "cell_id": 3, "enable": 1, "start": "2020-01-01 00:00:00", "end": "2090-01-01 00:00:00", "body": "C3" },
                     { "id": 104, "person_id": 7, "type_id": 1, "cell_id": 5, "enable": 0, "start": "2020-01-01 00:00:00", "end": "2090-01-01 00:00:00", "body": "C5" },
                     { "id": 105, "person_id": 7, "type_id": 2, "cell_id": 1, "enable": 1, "start": "2020-01-01 00:00:00", "end": "2021-03-04 00:00:00", "body": "U1" },
                     { "id": 106, "person_id": 7, "type_id": 2, "cell_id": 1, "enable": 0, "start": "2020-01-01 00:00:00", "end": "2090-01-01 00:00:00", "body": "U2" },
                     { "id": 107, "person_id": 7, "type_id": 3, "cell_id": 6, "enable": 1, "start": "2020-01-01 00:00:00", "end": "2090-01-01 00:00:00", "body": "T1|T2" },
                     { "id": 108, "person_id": 7, "type_id": 3, "cell_id": 7, "enable": 1, "start": "2020-01-01 00:00:00", "end": "2090-01-01 00:00:00", "body": "T3" },
                     { "id": 109, "person_id": 7, "type_id": 4, "cell_id": 4, "enable": 1, "start": "2020-01-01 00:00:00", "end": "2090-01-01 00:00:00", "body": "X" },
                     { "id": 110, "person_id": 7, "type_id": 5, "cell_id": 2, "enable": 1, "start": "2020-01-01 00:00:00", "end": "2090-01-01 00:00:00", "body": "secret" },
                     { "id": 111, "person_id": 7, "type_id": 6, "cell_id": 1, "enable": 1, "start": "2020-01-01 00:00:00", "end": "2090-01-01 00:00:00", "body": "FACE7" },
                     { "id": 112, "person_id": 8, "type_id": 1, "cell_id": 1, "enable": 1, "start": "2020-01-01 00:00:00", "end": "2090-01-01 00:00:00", "body": "L1" } ] },
        "AuthenticatorsFinder": { "columns": [ { "name": "id", "type": "Std" }, { "name": "body", "type": "Std" },
                   { "name": "type", "type": "Std" }, { "name": "fio", "type": "Std" } ],
                   "rows": [ { "id": 102, "body": "C2", "type": 1, "fio": "Ivanov Ivan" } ] },
        "SkudPasses": { "columns": [ { "name": "id", "type": "Std" }, { "name": "name", "type": "Std" },
                   { "name": "lastname", "type": "Std" }, { "name": "firstname", "type": "Std" },
                   { "name": "patronymic", "type": "Std" }, { "name": "rout", "type": "SkudRouts" },
                   { "name": "type", "type": "Std" }, { "name": "number", "type": "Std" },
                   { "name": "issued", "type": "Std" }, { "name": "issued_date", "type": "Std" },
                   { "name": "born_date", "type": "Std" }, { "name": "address", "type": "Std" },
                   { "name": "note", "type": "Std" }, { "name": "source", "type": "Std" },
                   { "name": "phone", "type": "Std" }, { "name": "gender", "type": "Std" },
                   { "name": "start", "type": "Std" }, { "name": "end", "type": "Std" },
                   { "name": "photo", "type": "Std" }, { "name": "face", "type": "Std" },
                   { "name": "archive", "type": "Std" }, { "name": "passing", "type": "Std" },
                   { "name": "active", "type": "Std" } ],
                   "fields": [ "id", "name", "descriptor", "flags", "lastname", "firstname", "patronymic", "rout",
                               "rout_id", "rout_name", "type", "number", "issued", "issued_date", "born_date",
                               "address", "note", "source", "phone", "gender", "start", "end", "photo", "face",
                               "archive", "passing", "active" ],
                   "rows": [ { "id": 31, "name": "Petrov Petr %1", "lastname": "Petrov", "firstname": "Petr",
                               "rout_id": 41, "rout_name": "Main %1", "type": 2, "number": "77 01",
                               "issued_date": "", "born_date": "1990-05-06 00:00:00", "gender": 2,
                               "start": "2026-12-01 09:00:00", "end": "2026-12-01 18:00:00", "active": 1 } ] },
        "SkudPassesAuthenticators": { "columns": [ { "name": "id", "type": "Std" }, { "name": "pass", "type": "SkudPasses" },
                   { "name": "type", "type": "AuthenticatorTypes" }, { "name": "body", "type": "Std" } ],
                   "fields": [ "id", "pass_id", "pass_name", "type_id", "type_name", "body", "rfidType",
                               "hikvision", "zkteco", "anviz", "dahua" ],
                   "rows": [ { "id": 61, "pass_id": 31, "type_id": 1, "body": "P1" } ] },
        "PassTemplates": { "columns": [ { "name": "id", "type": "Std" }, { "name": "name", "type": "Std" },
                   { "name": "settings", "type": "Std" } ],
                   "rows": [ { "id": 1, "name": "Short visit", "settings": "@LENGTH@" },
                             { "id": 2, "name": "A very long template name indeed", "settings": "@PERIOD@" },
                             { "id": 3, "name": "Broken", "settings": "not json" } ] },
        "SkudRouts": { "columns": [ { "name": "id", "type": "Std" }, { "name": "name", "type": "Std" },
                   { "name": "schedule", "type": "Schedules" } ],
                   "fields": [ "id", "name", "descriptor", "flags", "schedule", "schedule_id", "schedule_name" ],
                   "rows": [ { "id": 41, "name": "Main %1", "schedule_id": 51, "schedule_name": "Day %1" } ] },
        "SkudRoutsItems": { "columns": [ { "name": "id", "type": "Std" }, { "name": "rout", "type": "SkudRouts" },
                   { "name": "channel", "type": "SkudChannels" }, { "name": "role", "type": "Std" },
                   { "name": "name", "type": "Std" }, { "name": "description", "type": "Std" } ],
                   "fields": [ "id", "name", "descriptor", "flags", "rout_id", "channel_id", "channel_name", "role",
                               "description" ],
                   "rows": [ { "id": 71, "name": "Turnstile 4", "rout_id": 41, "channel_id": 4, "role": 2,
                               "flags": "01101" } ] },
        "Schedules": { "columns": [ { "name": "id", "type": "Std" }, { "name": "name", "type": "Std" },
                   { "name": "cache", "type": "Std" } ],
                   "rows": [ { "id": 51, "name": "Day %1", "cache": 1 }, { "id": 52, "name": "Night %1", "cache": 2 } ] },
        "Accesses": { "columns": [ { "name": "id", "type": "Std" }, { "name": "owner", "type": "Owners" },
                   { "name": "channel", "type": "SkudChannels" }, { "name": "schedule", "type": "Schedules" },
                   { "name": "restriction", "type": "Std" }, { "name": "restriction_type", "type": "Std" },
                   { "name": "restriction_owner", "type": "Std" }, { "name": "subject_type", "type": "Std" },
                   { "name": "subject_id", "type": "Std" }, { "name": "type", "type": "Std" },
                   { "name": "subject", "type": "Std" } ],
                   "fields": [ "id", "name", "descriptor", "flags", "owner_id", "owner_name", "channel_id", "channel_name",
                               "schedule_id", "schedule_name", "restriction", "restriction_type", "restriction_owner",
                               "subject_type", "subject_id", "type", "subject" ],
                   "rows": [ { "id": 301, "name": "Turnstile 4", "owner_id": 10007, "owner_name": "Ivanov Ivan %1",
                               "channel_id": 4, "channel_name": "Turnstile 4", "schedule_id": 51, "schedule_name": "Day %1",
                               "restriction": 0, "subject_type": 1, "subject_id": 7, "type": 1, "subject": 7 },
                             { "id": 302, "name": "Gate 5", "owner_id": 10007, "owner_name": "Ivanov Ivan %1",
                               "channel_id": 5, "channel_name": "Gate 5", "restriction": 1, "restriction_type": 3,
                               "restriction_owner": 11, "subject_type": 1, "subject_id": 7, "type": 1, "subject": 7 },
                             { "id": 303, "name": "Gate 5", "owner_id": 10007, "owner_name": "Ivanov Ivan %1",
                               "channel_id": 5, "channel_name": "Gate 5", "schedule_id": 52, "schedule_name": "Night %1",
                               "restriction": 0, "subject_type": 2, "subject_id": 1, "type": 1, "subject": 7 } ] },
        "SkudAffiliation": { "columns": [ { "name": "id", "type": "Std" }, { "name": "owner", "type": "Owners" },
                   { "name": "type", "type": "Std" }, { "name": "subject", "type": "Std" },
                   { "name": "antipassback_member", "type": "Std" }, { "name": "duty", "type": "Duties" },
                   { "name": "violationRule", "type": "RegimViolationRules" }, { "name": "method", "type": "Std" },
                   { "name": "interval", "type": "Std" }, { "name": "overtime", "type": "Std" },
                   { "name": "overtimeType", "type": "Std" }, { "name": "object", "type": "Std" },
                   { "name": "move", "type": "Std" }, { "name": "moveArea", "type": "Areas" },
                   { "name": "moveCheck", "type": "Std" }, { "name": "moveTime", "type": "Std" },
                   { "name": "fine", "type": "Std" }, { "name": "fineInterval", "type": "Std" } ],
                   "fields": [ "id", "owner_id", "owner_name", "owner_flags", "type", "subject", "antipassback_member",
                               "duty_id", "duty_name", "violationRule_id", "violationRule_name", "method", "interval",
                               "overtime", "overtimeType", "object", "move", "moveArea_id", "moveArea_name", "moveCheck",
                               "moveTime", "fine", "fineInterval" ],
                   "rows": [ { "id": 601, "owner_id": 30011, "owner_name": "Sales %1", "type": 3, "subject": 11,
                               "antipassback_member": 0 },
                             { "id": 602, "owner_id": 10007, "owner_name": "Ivanov Ivan %1", "type": 1, "subject": 7,
                               "antipassback_member": 1 },
                             { "id": 603, "owner_id": 0, "type": 0, "subject": 0, "antipassback_member": 1 },
                             { "id": 611, "owner_id": 10007, "owner_name": "Ivanov Ivan %1", "owner_flags": "1", "type": 1,
                               "subject": 70, "method": 2, "interval": 1, "overtime": 1, "overtimeType": 2, "object": 2,
                               "move": 0, "moveCheck": 1, "fine": 1, "duty_id": 91, "duty_name": "Shift %1" },
                             { "id": 612, "owner_id": 10007, "owner_name": "Ivanov Ivan %1", "owner_flags": "1", "type": 1,
                               "subject": 70, "method": 1, "interval": 5, "overtime": 2, "overtimeType": 1, "object": 1,
                               "move": -1, "moveCheck": 0, "fine": 0, "fineInterval": 15 },
                             { "id": 613, "owner_id": 20001, "owner_name": "Guard %1", "owner_flags": "2", "type": 2,
                               "subject": 1, "method": 7, "interval": 2, "overtime": 3, "overtimeType": 1, "object": 5,
                               "move": 2, "moveCheck": 2, "fine": 3, "fineInterval": 10, "moveArea_id": 82,
                               "moveArea_name": "Store %1", "moveTime": "18:30" } ] },
        "Areas": { "columns": [ { "name": "id", "type": "Std" }, { "name": "name", "type": "Std" } ],
                   "fields": [ "id", "name", "descriptor", "flags" ],
                   "rows": [ { "id": 81, "name": "Hall %1", "flags": "3" }, { "id": 82, "name": "Store %1", "flags": "x" },
                             { "id": 83, "name": "Yard %1", "flags": "9" } ] },
        "WorkAreas": { "columns": @AREACOLUMNS@, "fields": @AREAFIELDS@,
                   "rows": [ { "id": 701, "area_id": 81, "area_name": "Hall %1", "restriction": 0, "type": 1, "subject": 7 },
                             { "id": 702, "area_id": 82, "area_name": "Store %1", "restriction": 1, "restriction_type": 2,
                               "restriction_owner": 1, "type": 1, "subject": 7 } ] },
        "OwnAreas": { "columns": @AREACOLUMNS@, "fields": @AREAFIELDS@,
                   "rows": [ { "id": 751, "area_id": 83, "area_name": "Yard %1", "restriction": 1, "restriction_type": 3,
                               "restriction_owner": 11, "type": 1, "subject": 7 } ] },
        "ParkingChannels": { "columns": [ { "name": "id", "type": "Std" }, { "name": "name", "type": "Std" } ],
                   "rows": [ { "id": 21, "name": "Barrier %1" }, { "id": 22, "name": "Exit %1" } ] },
        "ParkingAccesses": { "columns": [ { "name": "id", "type": "Std" }, { "name": "owner", "type": "Owners" },
                   { "name": "channel", "type": "ParkingChannels" }, { "name": "schedule", "type": "Schedules" },
                   { "name": "restriction", "type": "Std" }, { "name": "type", "type": "Std" },
                   { "name": "subject", "type": "Std" } ],
                   "fields": [ "id", "name", "descriptor", "flags", "owner_id", "owner_name", "channel_id", "channel_name",
                               "schedule_id", "schedule_name", "restriction", "type", "subject" ],
                   "rows": [ { "id": 801, "name": "Barrier %1", "owner_id": 10205, "owner_name": "B205BB", "channel_id": 21,
                               "channel_name": "Barrier %1", "restriction": 0, "type": 1, "subject": 205 },
                             { "id": 802, "name": "Exit %1", "owner_id": 10205, "owner_name": "B205BB", "channel_id": 22,
                               "channel_name": "Exit %1", "restriction": 1, "type": 1, "subject": 205 } ] },
        "Duties": { "columns": [ { "name": "id", "type": "Std" }, { "name": "name", "type": "Std" },
                   { "name": "cache", "type": "Std" } ], "rows": [ { "id": 91, "name": "Shift %1", "cache": 1 } ] },
        "RegimViolationRules": { "columns": [ { "name": "id", "type": "Std" }, { "name": "name", "type": "Std" },
                   { "name": "cache", "type": "Std" } ], "rows": [ { "id": 95, "name": "Late %1", "cache": 1 } ] },
        "EventsCards": { "columns": [ { "name": "id", "type": "Std" }, { "name": "body", "type": "Std" } ],
                   "rows": [ ] },
        "SkudChannels": { "columns": [ { "name": "id", "type": "Std" }, { "name": "name", "type": "Std" },
                   { "name": "enable", "type": "Std" } ],
                   "fields": [ "id", "name", "descriptor", "flags", "enable" ],
                   "rows": [ { "id": 4, "name": "Turnstile 4", "enable": 1, "flags": "01101" },
                             { "id": 5, "name": "Gate 5", "enable": 1, "flags": "01100" } @CHANNELS2@ ] },
        "EventsQueue": { "columns": [ { "name": "id", "type": "Std" }, { "name": "period", "type": "Std" },
                   { "name": "type", "type": "Std" }, { "name": "channel", "type": "SkudChannels" },
                   { "name": "person", "type": "Persons" }, { "name": "body", "type": "Std" } ],
                   "fields": [ "id", "period", "type", "channel_id", "channel_name", "person_id", "person_name", "body" ],
                   "rows": [ { "id": 900, "period": "2026-01-01 10:00:00", "type": 1, "channel_id": 4, "body": "OLD4" } ] },
        "NeridaAuthenticators": { "columns": [ { "name": "id", "type": "Std" }, { "name": "person", "type": "Persons" },
                   { "name": "type", "type": "AuthenticatorTypes" }, { "name": "cell", "type": "Cells" },
                   { "name": "enable", "type": "Std" },
                   { "name": "start", "type": "Std" }, { "name": "end", "type": "Std" }, { "name": "body", "type": "Std" } ],
                   "fields": [ "id", "person_id", "person_name", "type_id", "cell_id", "enable", "start", "end", "body",
                               "rfidType", "name" ],
                   "rows": [ { "id": 401, "person_id": 8, "type_id": 1, "cell_id": 2, "enable": 1,
                               "start": "2020-01-01 00:00:00", "end": "2090-01-01 00:00:00", "body": "QR-8" } ] },
        "SkudRfidSettings": { "columns": [ { "name": "id", "type": "Std" },
                   { "name": "enable_visit_deviation", "type": "Std" }, { "name": "enable_encription", "type": "Std" },
                   { "name": "enable_tessarin", "type": "Std" }, { "name": "enable_tessarin_ultralight", "type": "Std" },
                   { "name": "enable_tessarin_classic", "type": "Std" }, { "name": "enable_tessarin_plus", "type": "Std" },
                   { "name": "enable_tessarin_desfire", "type": "Std" }, { "name": "cell_tessarin", "type": "Std" },
                   { "name": "enable_hiksvision", "type": "Std" }, { "name": "enable_hikvision_classic", "type": "Std" },
                   { "name": "cell_hikvision", "type": "Std" } ],
                   "rows": [ { "id": 1, "enable_visit_deviation": 0, "enable_encription": 1, "enable_tessarin": 1,
                               "enable_tessarin_ultralight": 0, "enable_tessarin_classic": 1, "enable_tessarin_plus": 0,
                               "enable_tessarin_desfire": 1, "cell_tessarin": 3, "enable_hiksvision": 0,
                               "enable_hikvision_classic": 1, "cell_hikvision": 5 } ] },
        "SkudRfidSettingsSsid": { "columns": [ { "name": "id", "type": "Std" }, { "name": "ssid", "type": "Std" } ],
                   "rows": [ { "id": 1, "ssid": "00112233445566778899aabbccddeeff" } ] },
        "NeridaCars": { "columns": [ { "name": "id", "type": "Std" }, { "name": "person", "type": "Persons" },
                   { "name": "type", "type": "AuthenticatorTypes" }, { "name": "cell", "type": "Cells" },
                   { "name": "enable", "type": "Std" },
                   { "name": "start", "type": "Std" }, { "name": "end", "type": "Std" },
                   { "name": "model", "type": "Std" }, { "name": "number", "type": "Std" },
                   { "name": "description", "type": "Std" } ],
                   "fields": [ "id", "person_id", "type_id", "cell_id", "enable", "start", "end", "model", "number",
                               "description", "name", "rfidType" ],
                   "rows": [ { "id": 501, "person_id": 8, "type_id": 7, "cell_id": 1, "enable": 0,
                               "start": "2020-01-01 00:00:00", "end": "2090-01-01 00:00:00" } ] },
        "IntercomAbonent": { "columns": [ { "name": "id", "type": "Std" }, { "name": "owner_type", "type": "Std" },
                   { "name": "owner", "type": "Std" }, { "name": "type", "type": "Std" },
                   { "name": "subject", "type": "Std" }, { "name": "enable", "type": "Std" },
                   { "name": "number", "type": "Std" }, { "name": "login", "type": "Std" },
                   { "name": "password", "type": "Std" } ],
                   "rows": [ { "id": 55, "type": 1, "subject": 7, "enable": 1, "number": "101", "login": "ivanov",
                               "password": "secret" } ] },
        "ParkingCars": { "columns": [ { "name": "id", "type": "Std" }, { "name": "owner", "type": "Persons" },
                   { "name": "district", "type": "Districts" }, { "name": "mark", "type": "Std" },
                   { "name": "number", "type": "Std" }, { "name": "color", "type": "Std" },
                   { "name": "start", "type": "Std" }, { "name": "end", "type": "Std" } ],
                   "fields": [ "id", "person_id", "owner_id", "owner_name", "district_id", "district_name", "mark",
                               "number", "color", "start", "end" ],
                   "rows": [ { "id": 201, "person_id": 7, "owner_id": 7, "district_id": 11, "mark": "Lada",
                               "number": "A001AA", "color": "white", "start": "2020-01-01 00:00:00",
                               "end": "2090-01-01 00:00:00" },
                             { "id": 205, "person_id": 0, "owner_id": 8, "owner_name": "Loose Lena %1", "mark": "Volvo",
                               "number": "B205BB", "color": "black", "start": "2020-01-01 00:00:00",
                               "end": "2090-01-01 00:00:00" } ] }
    },
    "replies": @REPLIES@,
    "recognition": { "type": 1, "firstname": "Sidor", "lastname": "Sidorov", "patronymic": "Sidorovich",
                     "number": "45 12 345678", "issued": "Police office 3", "issued_date": "01.02.2015",
                     "born_date": "03.04.1985" } })")
        .arg(server)
        // The building master's operation answers with nothing.
        .replace(QStringLiteral("@REPLIES@"), QStringLiteral("{ \"appendBuilding(params)\": \"\" }"))
        // Work areas and own areas share their columns.
        .replace(QStringLiteral("@AREACOLUMNS@"), QStringLiteral(R"([ { "name": "id", "type": "Std" }, { "name": "area", "type": "Areas" },
            { "name": "restriction", "type": "Std" }, { "name": "restriction_type", "type": "Std" },
            { "name": "restriction_owner", "type": "Std" }, { "name": "type", "type": "Std" }, { "name": "subject", "type": "Std" } ])"))
        .replace(QStringLiteral("@AREAFIELDS@"), QStringLiteral(R"([ "id", "name", "descriptor", "flags", "area_id", "area_name",
            "restriction", "restriction_type", "restriction_owner", "type", "subject" ])"))
        // Server 2 also has a yard channel and a disabled one.
        .replace(QStringLiteral("@CHANNELS2@"), server == 2
            ? QStringLiteral(R"(, { "id": 6, "name": "Yard 6", "enable": 1, "flags": "01100" }, { "id": 9, "name": "Old 9", "enable": 0 })")
            : QString())
        // The pass templates keep their settings as JSON text.
        .replace(QStringLiteral("@LENGTH@"),
            QStringLiteral("{\\\"type\\\":1,\\\"rout\\\":41,\\\"rout_name\\\":\\\"Main\\\",\\\"length\\\":90,"
                           "\\\"start\\\":\\\"00:00\\\",\\\"end\\\":\\\"00:00\\\"}"))
        .replace(QStringLiteral("@PERIOD@"),
            QStringLiteral("{\\\"type\\\":2,\\\"rout\\\":0,\\\"length\\\":1,\\\"start\\\":\\\"08:00\\\",\\\"end\\\":\\\"20:00\\\"}"))
        .toUtf8();
}

// The path is worked out from the working folder at the time of the call. pickFile(), savedFile()
// and removeSavedFile() meet at the same file only as long as the folder is not changed between
// them.
QString savedPath()
{
    return QDir::current().absoluteFilePath(QStringLiteral("saved.json"));
}

// The file dialogs of the pages: a save goes to saved.json, an open reads import.json.
QString proposedName;
// pickFile() is a free function with no object to keep its arguments in, so the last proposal is
// held in these two strings. The next call overwrites both, and PersonsPeers::proposedFile() reads
// them.
QString proposedFilter;

// Answers at once in place of a dialog, so a page under test never waits for an operator. A mode
// other than Save gets the import file, and nothing checks that it exists: a test calls
// writeImportFile() first. The second argument is not recorded, so tests cannot ask for it.
QString pickFile(FilePicker::Mode mode, const QString &, const QString &start, const QString &filter)
{
    proposedName = start;
    proposedFilter = filter;
    return mode == FilePicker::Mode::Save ? savedPath() : QDir::current().absoluteFilePath("import.json");
}

} // namespace

// What the page tests ask of the two peers and of the hub.
class PersonsPeers : public ServerPeers
{
    Q_OBJECT
public:
    // Handed over by Setup::start() and not owned here. clearCalls(), messages() and agreements()
    // use it without a null check, so they may be called only after start() has set it and before
    // the hub is released.
    CPersonsHub *personsHub = nullptr;
    // Emptied by closeNextDialog() and filled when its timer meets a modal dialog, so a test can
    // wait until lastDialogTitle() is no longer empty.
    QString dialogTitle;

    // The decoded "params" map of the last call of that function: for a
    // record write the first map, for an operation the map it carried.
    Q_INVOKABLE QVariantMap lastParams(int server, const QString &function) const
    {
        return firstParams(server, function);
    }
    // Lists the name of each recorded call, repeats included, which lets a test check the order of
    // different calls and not only their number. A server id without a peer gives an empty list,
    // the same as a server that was not called.
    Q_INVOKABLE QStringList functions(int server) const
    {
        QStringList names;
        if (CTestPeer *peer = peers.value(server)) {
            for (const CTestPeer::Frame &frame : peer->frames())
                names.append(QString::fromLatin1(frame.function));
        }
        return names;
    }
    // The hub's messages go together with the recorded calls, so a test that starts with this sees
    // only what its own steps caused. The `agreements` of the hub are not touched here; a test
    // that checks them has to count from the length it found.
    void clearCalls() override
    {
        ServerPeers::clearCalls();
        personsHub->messages.clear();
    }
    // Flattens a message to "type|title|text" so that QML can compare plain strings: type number 1
    // with title "A" and text "B" becomes "1|A|B". The bar is not escaped, so a title that
    // contains one cannot be told from a title and the start of a text.
    Q_INVOKABLE QStringList messages() const
    {
        QStringList shown;
        for (const CLightHub::Message &message : personsHub->messages)
            shown.append(QString::number(int(message.type)) + "|" + message.title + "|" + message.text);
        return shown;
    }
    // Writes to the path that pickFile() returns for an open. The old content is cut off by
    // WriteOnly, and the file is closed when the function returns, so the page can read it right
    // away. A file that cannot be opened is passed over silently, and the test then notices it
    // only by what the page imports.
    Q_INVOKABLE void writeImportFile(const QString &text) const
    {
        QFile file(QDir::current().absoluteFilePath("import.json"));
        if (file.open(QIODevice::WriteOnly))
            file.write(text.toUtf8());
    }
    // A file of these bytes under the working folder, named by its path
    // there; its URL, encoded as a file dialog gives it.
    Q_INVOKABLE QString writeFile(const QString &relative, const QString &hex) const
    {
        const QString path = QDir::current().absoluteFilePath(relative);
        // QFile::open() does not create folders, so the path up to the file is made first.
        // `relative` may therefore name folders that do not exist yet.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(QByteArray::fromHex(hex.toLatin1()));
        // The full encoding matters for names with spaces or letters outside ASCII: "my
        // photos/a.jpg" ends as "my%20photos/a.jpg". A page that takes the URL text for a path
        // without decoding it fails to find such a file. The URL is returned even when the file
        // could not be written.
        return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
    }
    // An empty text stands both for a missing file and for an empty one, so a test can wait for it
    // to become filled after a save, provided the file was removed before.
    Q_INVOKABLE QString savedFile() const
    {
        QFile file(savedPath());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    // Needed before a save is tested, or savedFile() could return the text of an earlier one. When
    // there is no file, remove() just fails and the result is ignored.
    Q_INVOKABLE void removeSavedFile() const { QFile::remove(savedPath()); }
    // The next modal dialog is closed as soon as it shows; its title is kept.
    Q_INVOKABLE void closeNextDialog()
    {
        dialogTitle.clear();
        // A modal dialog run by exec() keeps the caller waiting in its own event loop, so the test
        // code could not close it afterwards. The timer is started beforehand and still fires
        // inside that loop. Call this before the step that opens the dialog; it returns at once,
        // and while no dialog is up the timer looks again every 50 ms.
        auto *timer = new QTimer(this);
        timer->setInterval(50);
        connect(timer, &QTimer::timeout, this, [this, timer]() {
            QWidget *dialog = QApplication::activeModalWidget();
            if (!dialog)
                return;
            // The title is read before close(), because a dialog may be set to delete itself when
            // closed.
            dialogTitle = dialog->windowTitle();
            dialog->close();
            // deleteLater() is used because this code runs inside the timer's own signal. If no
            // dialog shows, this point is not reached: the timer keeps looking and closes
            // whichever modal dialog comes later, even one of another test.
            timer->deleteLater();
        });
        timer->start();
    }
    Q_INVOKABLE QString lastDialogTitle() const { return dialogTitle; }
    // The name and filter that the last file picker proposed.
    Q_INVOKABLE QString proposedFile() const { return proposedName + "|" + proposedFilter; }
    // The text that zbarimg reads from a picture given as the hex of its file.
    Q_INVOKABLE QString qrText(const QString &hex) const
    {
        // The name is fixed, so each call replaces the picture of the one before. The bytes have
        // to go through a file because zbarimg is a separate program that is given a path.
        const QString path = QDir::current().absoluteFilePath(QStringLiteral("qr.jpg"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return QString();
        file.write(QByteArray::fromHex(hex.toLatin1()));
        // Closing flushes the buffered bytes. Without it zbarimg could open a file that is still
        // empty or cut short, as the QFile would live on until this function returns.
        file.close();
        return qrTextOfFile(path);
    }
    // Where a grab of that name is kept: test-output/persons/ (empty
    // without TESSARIN_TEST_OUTPUT).
    Q_INVOKABLE QString outputPath(const QString &name) const
    {
        const QString base = qEnvironmentVariable("TESSARIN_TEST_OUTPUT");
        if (base.isEmpty())
            return QString();
        QDir dir(base + QStringLiteral("/persons"));
        // Creates the folder itself along with missing parents, so that a grab can be saved under
        // the returned path straight away. It is not reached when the variable is unset, and a
        // test has to take the empty path as a sign to keep no picture.
        dir.mkpath(QStringLiteral("."));
        return dir.absoluteFilePath(name);
    }
    // The text of the QR code in a picture file, as zbarimg reads it.
    Q_INVOKABLE QString qrTextOfFile(const QString &path) const
    {
        QProcess zbar;
        // With --raw the output is the bare content without the kind of code in front, and -q
        // leaves out the summary, so what is read below can be compared with the expected text
        // directly.
        zbar.start(QStringLiteral("zbarimg"), { QStringLiteral("--raw"), QStringLiteral("-q"), path });
        // False when the program could not be started as well as when it takes longer than ten
        // seconds. Both give an empty text, just like a picture without a readable code, so an
        // empty result may also mean that zbarimg is not installed.
        if (!zbar.waitForFinished(10000))
            return QString();
        // Drops the line break that zbarimg puts after a code. With several codes in one picture
        // the breaks between them stay.
        return QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
    }
    // Every call of that function with its decoded params, oldest first.
    Q_INVOKABLE QVariantList allParams(int server, const QString &function) const
    {
        QVariantList all;
        CTestPeer *peer = peers.value(server);
        if (!peer)
            return all;
        for (const CTestPeer::Frame &frame : peer->frames(function.toLatin1())) {
            // A record write carries its maps packed into a byte array, while an operation carries
            // the map itself. From a packed list only the first map is kept. An empty list still
            // adds an empty map, so the result has one entry per call and its index is the number
            // of the call.
            const QVariant inner = frame.params.value("params");
            if (inner.userType() == QMetaType::QByteArray) {
                const TParams maps = CPeerScenario::paramsList(inner.toByteArray());
                all.append(maps.isEmpty() ? QVariantMap() : maps.first());
            } else {
                all.append(inner.toMap());
            }
        }
        return all;
    }
    // Written keys outside the fields of their section, on either server.
    Q_INVOKABLE QStringList refusedKeys() const
    {
        // The lists of the servers are joined without saying which one a key came from. A page
        // that writes a misspelt field shows up here, although the call itself may have been
        // answered; an empty list means that the written keys were known to their sections.
        QStringList keys;
        for (CTestPeer *peer : peers)
            keys += peer->scenario().sections().unknownKeys();
        return keys;
    }
    // A tree over a persons collection that no server filled.
    Q_INVOKABLE QObject *emptyTreeModel()
    {
        // The model gets this object as parent and the collection gets the model, so the pair
        // lives as long as the peers. A parent also keeps the QML engine from taking ownership of
        // the returned object and collecting it. Unlike the collections in Setup::start(), this
        // one is not told of any server and so stays without rows; a further call makes a new
        // pair.
        auto *model = new CTreeModel(nullptr, this);
        model->setCollection(new CDataCollection(QStringLiteral("PersonsNew"), model));
        return model;
    }
    // The consent form pages the hub was asked for.
    Q_INVOKABLE QVariantList agreements() const { return personsHub->agreements; }
    // A JPEG picture as hexadecimal text, with the face data `mark` when not empty.
    Q_INVOKABLE QString picture(const QString &mark) const
    {
        QImage image(200, 120, QImage::Format_RGB32);
        image.fill(QColor(40, 90, 160));
        // The text has to be set before save(), which writes it into the JPEG file as a comment.
        // CPersonsHub::marker() reads it back under the same key "mark". With an empty `mark` no
        // text is written, and marker() then returns an empty string for the picture.
        if (!mark.isEmpty())
            image.setText(QStringLiteral("mark"), mark);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPG", 90);
        return QString::fromLatin1(bytes.toHex());
    }
    // The one value that the server answers the function with from now on.
    Q_INVOKABLE void answerValue(int server, const QString &function, const QString &value)
    {
        // The answer is a table of one row with one cell, in a single column `result`. An id
        // without a peer is passed over, so a mistyped server number shows only when the page does
        // not get the value.
        if (CTestPeer *peer = peers.value(server))
            peer->answerTable(function.toLatin1(), "result:Std\n&result", TRows { { value } });
    }
    // A call of its own to the server, sent behind every call made so far:
    // once it is answered (`roundTrips` grew), the server has seen them all.
    Q_INVOKABLE void roundTrip(int server)
    {
        CTestPeer *peer = peers.value(server);
        if (!peer)
            return;
        // The peer has to know an answer to the probe's function before the call is sent; an empty
        // one will do, since only its arrival counts.
        peer->answer("roundTrip()", "", "");
        // Made once the hub stands: a provider registers with it.
        if (!probe)
            probe.reset(new CallProbe);
        // The call returns before the answer is there. A test notes roundTrips(), calls this and
        // waits for the number to grow by one; after that it can check that something was not
        // sent, which an early look at functions() could not prove.
        probe->execute(QStringLiteral("roundTrip()"), {}, &CallProbe::callReply, server);
    }
    // One probe serves both servers, so this counts their answers together: a round trip to server
    // 1 and one to server 2 raise it by two. Before the first roundTrip() there is no probe yet
    // and the number is zero.
    Q_INVOKABLE int roundTrips() const { return probe ? probe->replies.size() : 0; }
    // The ids of the section's records that the server holds.
    Q_INVOKABLE QVariantList recordIds(int server, const QString &section) const
    {
        // Read straight from the tables of the test server, not through a call, so it adds nothing
        // to the recorded calls and shows the server's state even when the client's lists have not
        // caught up. The ids come in the order of the rows; an unknown server gives an empty list.
        QVariantList ids;
        if (CTestPeer *peer = peers.value(server)) {
            for (const QVariantMap &row : peer->scenario().sections().section(section).rows)
                ids.append(row.value("id"));
        }
        return ids;
    }
    // Deletes those records on the server; the clients read the section again.
    Q_INVOKABLE void removeRecords(int server, const QString &section, const QVariantList &ids)
    {
        CTestPeer *peer = peers.value(server);
        if (!peer || ids.isEmpty())
            return;
        for (const QVariant &id : ids) {
            // Deletes by the operation a client would use, but directly on the tables, so no call
            // is recorded. The parameters have the packed form of a record write: id 102 becomes a
            // list with the one map { ":id": 102 }. One operation is made for each id.
            peer->scenario().sections().answer("deleteData(section, params)",
                { { "section", section }, { "params", CConverter::array(TParams { { { ":id", id } } }) } }, nullptr);
        }
        // Sent once, after the last deletion. Sent earlier, it could make clients read the section
        // while some of the records were still there, and they would keep showing them. With no
        // ids the function has returned above and no event goes out.
        peer->pushEvent(section, { { "operation", "delete_any" } });
    }
    // The operator's right on a section of the server; below 0 none.
    Q_INVOKABLE void setRight(int server, const QString &section, int level)
    {
        // Level 0 and a missing entry are two different states: 0 is stored as a value, while -1
        // takes the entry out. The server records outlive a test file, so a test that changes a
        // right has to set it back; the sections listed in Setup::start() begin with 2. No event
        // is sent from here.
        if (CRpcServer *record = servers.value(server)) {
            if (level < 0)
                record->rights.remove(section);
            else
                record->rights.insert(section, level);
        }
    }
    // The program's Russian texts for the pages made from now on, or none.
    Q_INVOKABLE bool useRussian(bool russian)
    {
        // Taken out first in both cases, so that asking twice for Russian does not install the
        // translator twice. It also means that a failed load leaves the program without this
        // translator.
        QCoreApplication::removeTranslator(&translator);
        if (!russian)
            return true;
        // Looks for ru_RU.qm in the `translations` folder next to the folder of the program. False
        // means that the file was not found or could not be installed, so a test should check the
        // result before it compares Russian texts.
        return translator.load(QStringLiteral("ru_RU"), QCoreApplication::applicationDirPath() + QStringLiteral("/../translations/"))
            && QCoreApplication::installTranslator(&translator);
    }
    // Before the hub goes.
    void release()
    {
        // The probe is registered with the hub and has to go while the hub still stands. When no
        // test made a round trip it is null, and reset() does nothing.
        probe.reset();
        QCoreApplication::removeTranslator(&translator);
    }

private:
    // Null until the first roundTrip() and again after release(). It cannot be a plain member,
    // because this object is built together with Setup, before there is a hub.
    std::unique_ptr<CallProbe> probe;
    // The application keeps only a pointer to an installed translator, so it has to live here and
    // not inside useRussian().
    QTranslator translator;
};

// Prepares what the QML test files share. Quick Test finds qmlEngineAvailable() and
// cleanupTestCase() by name among the slots: the first is called for every new engine before its
// test file is loaded, the second once after the last file. Renaming them or moving them out of
// the slots would leave the tests without their context or without a teardown, and the compiler
// would not complain.
class Setup : public QObject
{
    Q_OBJECT
public:
    // Done in the constructor so that the pages are available before the first engine asks for
    // them.
    Setup() { PageTest::initPageResources(); }

public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        // Each test file has its own engine over the same peers and hub.
        if (!hub)
            start();
        // These names are what the QML files use, so renaming one breaks them at run time and not
        // when compiling. The objects behind them are the same for each engine: a selection or a
        // row left in `personsModel` by one test file is there for the next.
        QQmlContext *context = engine->rootContext();
        context->setContextProperty("provider", provider);
        context->setContextProperty("personsModel", persons);
        context->setContextProperty("section", QStringLiteral("Persons"));
        PageTest::setPageContext(context, settings);
        // The context does not take ownership, so the address of a member may be given.
        context->setContextProperty("peers", &peerAccess);
    }

    // Runs once, called by the first qmlEngineAvailable(). The order matters: the hub is needed by
    // the servers and the collections, the servers must be up before the collections and the
    // channel list can load, and the models come last, when that data is there. It blocks until
    // loading has finished, so no test file starts on half-filled lists. A load that does not
    // finish ends the program with qFatal(), as no page could be tested without it.
    void start()
    {
        // Type registration holds for the whole process, so engines made later know these types
        // too and need no second round.
        for (const QmlType &type : treeQmlTypes() + personsQmlTypes() + peripheralsQmlTypes())
            type.registerType(type.module, type.name);
        FilePicker::setPicker(&pickFile);
        hub = new CPersonsHub;
        // Set before the servers start, so that clearCalls() and messages() never meet a null hub
        // once `peers` is in use.
        peerAccess.personsHub = hub;
        peerAccess.start(hub, { 1, 2 }, scenario, [](CRpcServer *record) {
            // Called with the record of a server, which it names "Server 1" or "Server 2" and
            // gives right 2 on the sections listed below. Sections that are not in the list,
            // "Persons" or "SkudPasses" for example, get no entry here; a test for a page that
            // needs one adds it here or calls setRight().
            record->setName(QStringLiteral("Server %1").arg(record->id()));
            // The identifier lists of the editor need their rights.
            for (const char *right : { "Authenticators", "ParkingCars", "NeridaAuthenticators", "NeridaCars",
                                      "IntercomAffiliation", "SkudRfidSettings", "SkudRfidSettingsSsid", "Accesses",
                                      "SkudDevices", "Schedules", "VornAffiliation", "OwnAreas", "ParkingAccesses",
                                      "ParkingChannels" })
                record->rights.insert(QLatin1String(right), 2);
        });
        for (const char *section : { "Persons", "Districts" }) {
            // The collection is called "PersonsNew" or "DistrictsNew", but the hub hands it out
            // under the plain section name. Code that asks CPersonsHub::collection() has to use
            // "Persons"; the longer name finds nothing and gives null.
            auto *collection = new CDataCollection(QLatin1String(section) + QStringLiteral("New"), hub);
            hub->collections.insert(QLatin1String(section), collection);
            for (int id : { 1, 2 })
                collection->onServerConnected(id);
            // Both servers have to be done, because the tree shows records of both. waitFor() is
            // given a condition to test again and again, as the answers arrive through the event
            // loop.
            if (!TestSupport::waitFor([collection]() { return !collection->isLoading(1) && !collection->isLoading(2); }))
                qFatal("the collection %s did not load", section);
        }
        // The access channels are a list the hub shares.
        auto *channels = new CObjectList(hub, QStringLiteral("SkudChannels"), QVariantMap(), 0);
        // From here on CPersonsHub::object("SkudChannels") returns the list; for other sections it
        // returns null, since this is the only list put in.
        hub->lists.insert(QStringLiteral("SkudChannels"), channels);
        // Two rows from server 1 (ids 4 and 5) and four from server 2 (4, 5, 6 and 9). The
        // disabled channel 9 counts as well, and equal ids of different servers stay separate
        // rows. The number has to follow the rows in scenario(), or the start ends in the qFatal()
        // below.
        if (!TestSupport::waitFor([channels]() { return channels->rowCount() == 6; }))
            qFatal("the access channels did not load");
        // Serves only as the parent of the provider, the tree model and the settings, so that
        // cleanupTestCase() can delete the three with one call.
        page = new QObject;
        provider = new CObjectProvider(page);
        persons = new CPersonsTreeModel(page);
        persons->update();
        settings = new CApplicationSettings(page);
    }

    // Takes things down against the order of start(). Pages can no longer pick files, then the
    // provider, the model and the settings are deleted while the hub they work with still exists,
    // then the probe, then the hub. The servers stop last, so the hub does not lose its
    // connections while it is still in use.
    void cleanupTestCase()
    {
        FilePicker::setPicker(nullptr);
        delete page;
        peerAccess.release();
        RpcTest::releaseHub(hub);
        peerAccess.stop();
    }

private:
    // Also tells whether start() has run: it is null up to then, and qmlEngineAvailable() starts
    // only in that case. It has no parent and is given to RpcTest::releaseHub() at the end.
    CPersonsHub *hub = nullptr;
    QObject *page = nullptr;
    CObjectProvider *provider = nullptr;
    CPersonsTreeModel *persons = nullptr;
    CApplicationSettings *settings = nullptr;
    // A plain member, there before start() runs and still there after the hub and the page objects
    // are gone. The QML contexts hold its address, so it must not be replaced while an engine is
    // alive.
    PersonsPeers peerAccess;
};

// A widget application is needed because closeNextDialog() looks for modal widgets, which exist
// only under QApplication. QUICK_TEST_SOURCE_DIR is set by the build and names the folder of the
// QML test files.
int main(int argc, char **argv)
{
    return PageTest::runInWidgetApplication<Setup>(argc, argv, "persons", QUICK_TEST_SOURCE_DIR);
}

#include "quickmain.moc"
