#pragma once
#include "ccardio.h"
#include "cdesfiretag.h"

#include <QByteArray>
#include <QMap>
#include <QStringList>
#include <QVector>

#include <nfc/nfc-types.h>

// A selected ISO/IEC 14443-A target; `atqa` as the 16-bit number whose high
// byte the reader reports first.
nfc_target makeTarget(const QByteArray &uid, quint16 atqa, quint8 sak, const QByteArray &ats = QByteArray());

// A card on the reader that answers nothing: every frame is refused (-20).
// Records what the operations sent and reported.
class FakeCard : public CCardIo
{
public:
    explicit FakeCard(const nfc_target &target);

    int setEasyFraming(bool enable) override;
    int transceive(const QByteArray &frame, QByteArray &answer, int capacity) override;
    void reportError(const char *what) override;
    std::unique_ptr<CDesfireTag> desfireTag(const nfc_target &target) override;

    // Frames whose first byte is `command`.
    int framesOf(quint8 command) const;
    // The card leaves the field and is selected again.
    virtual void reselect() {}

    nfc_target target;
    QVector<QByteArray> frames;
    QStringList reported;
    int easyFramingResult = 0;

protected:
    virtual int answerFrame(const QByteArray &frame, QByteArray &answer);
};

// A MIFARE Classic card with its sector trailers and access bits: it
// authenticates with the keys of a trailer (key B only while the access bits
// keep it unreadable) and writes a trailer only where the access bits let
// the authenticated key write them; everything it refuses answers -20.
class FakeClassicCard : public FakeCard
{
public:
    FakeClassicCard(const nfc_target &target, int highestBlock);

    static int sectorOfBlock(int block);
    static int trailerOfSector(int sector);

    void setTrailer(int sector, const QByteArray &keyA, const QByteArray &access, const QByteArray &keyB);
    QByteArray block(int number) const { return blocks.value(number); }
    void reselect() override;

    int highestBlock;
    int writes = 0;

protected:
    int answerFrame(const QByteArray &frame, QByteArray &answer) override;

private:
    QMap<int, QByteArray> blocks;
    int authenticatedSector = -1;
    bool authenticatedWithB = false;
    bool halted = false;
};

// A MIFARE Plus card in security level 0: answers 90 to every WritePerso and
// CommitPerso, or fails the exchange of frame `failingFrame` (counted from 1).
class FakePlusCard : public FakeCard
{
public:
    using FakeCard::FakeCard;
    int failingFrame = 0;

protected:
    int answerFrame(const QByteArray &frame, QByteArray &answer) override;
};

// A DESFire card: the PICC master key and the applications with their keys.
// Its tags select, authenticate, change keys and create applications as the
// card does; selecting an application that does not exist answers "not
// found".
class FakeDesfireCard : public FakeCard
{
public:
    struct Application
    {
        QVector<DesfireKey> keys;
        quint8 settings = 0;
    };

    explicit FakeDesfireCard(const nfc_target &target);
    std::unique_ptr<CDesfireTag> desfireTag(const nfc_target &target) override;

    DesfireKey piccKey;
    QMap<quint32, Application> applications;
    QStringList commands;   // every tag command, in order
    bool tagAvailable = true;
    bool connectFails = false;
};

bool sameKey(const DesfireKey &a, const DesfireKey &b);

// Collects every log message while it exists.
class MessageCollector
{
public:
    MessageCollector();
    ~MessageCollector();
    MessageCollector(const MessageCollector &) = delete;
    MessageCollector &operator=(const MessageCollector &) = delete;

    static QStringList messages;
    static QStringList categories;  // the category of each message

private:
    QtMessageHandler previous;
};
