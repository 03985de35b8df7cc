#pragma once
#include <QObject>
#include <QVariant>

class QSettings;

// Window and page settings of the operator's desktop, kept in groups named by
// a screen index and a page or window name.
class CApplicationSettings : public QObject
{
    Q_OBJECT
public:
    explicit CApplicationSettings(QObject *parent = nullptr);

private:
    QSettings *settings;
};
