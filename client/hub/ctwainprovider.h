#pragma once
#include <QObject>

// The client of the scanner helper program. Until that program's client is
// built there is no scanner: every request reports "not available".
class CTwainProvider : public QObject
{
    Q_OBJECT
public:
    CTwainProvider();
    ~CTwainProvider() override;

    bool isAvailable() const { return false; }
    // Starts or reaches the helper program.
    Q_INVOKABLE void begin();

signals:
    void error(const QString &text);
};
