#pragma once
#include <QByteArray>

#include <cstdint>

// A DESFire key as the card commands take it.
struct DesfireKey
{
    enum class Kind { Des, TripleDes, ThreeKeyTripleDes, Aes };
    Kind kind = Kind::Des;
    QByteArray value;     // 8, 16, 24 or 16 bytes by kind
    uint8_t version = 0;

    static DesfireKey des(const QByteArray &value) { return {Kind::Des, value.left(8), 0}; }
    static DesfireKey aes(const QByteArray &value, uint8_t version = 0) { return {Kind::Aes, value.left(16), version}; }
};

// The DESFire commands the card operations use, on one card that the reader
// has already selected. Each answers 0 on success and a negative number on
// failure, as the card library does.
class CDesfireTag
{
public:
    virtual ~CDesfireTag();

    virtual int connect() = 0;
    virtual int disconnect() = 0;
    // Application 0 is the card (PICC) level.
    virtual int selectApplication(uint32_t aid) = 0;
    // True when the last command failed because the application does not
    // exist on the card.
    virtual bool applicationNotFound() const = 0;
    virtual int getKeyVersion(uint8_t keyNumber, uint8_t &version) = 0;
    // DES and Triple-DES authentication.
    virtual int authenticate(uint8_t keyNumber, const DesfireKey &key) = 0;
    // ISO authentication (three-key Triple-DES).
    virtual int authenticateIso(uint8_t keyNumber, const DesfireKey &key) = 0;
    virtual int authenticateAes(uint8_t keyNumber, const DesfireKey &key) = 0;
    virtual int changeKey(uint8_t keyNumber, const DesfireKey &newKey, const DesfireKey *oldKey) = 0;
    // Creates an application with `keyCount` AES keys.
    virtual int createApplicationAes(uint32_t aid, uint8_t keySettings, uint8_t keyCount) = 0;
};
