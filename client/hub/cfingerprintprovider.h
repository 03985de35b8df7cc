#pragma once
#include <QObject>

#include <cstdint>

// The client of the fingerprint helper program. Until that program's client
// is built there is no reader: every request reports "not available".
class CFingerPrintProvider : public QObject
{
    Q_OBJECT
public:
    explicit CFingerPrintProvider(QObject *parent = nullptr);
    ~CFingerPrintProvider() override;

    bool isAvailable() const { return false; }
    // Starts or reaches the helper program.
    Q_INVOKABLE void begin();

signals:
    // type: 0 notification, 1 warning, 2 error.
    void notify(uint8_t type, const QString &text);
};
