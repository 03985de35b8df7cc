#pragma once
#include <QObject>
#include <QVariant>
#include <QVariantHash>

class QSettings;

// Window and page settings of the operator's desktop, kept in groups named by
// a screen index, "_" and a page or window name ("0_dialog"), so that a page
// remembers its state separately on each screen. The same four operations
// serve the native windows and the QML pages (context property `settings`).
//
// The store keeps numbers and booleans as text: after a restart a value can
// come back as a text variant, and readers convert it.
class CApplicationSettings : public QObject
{
    Q_OBJECT
public:
    explicit CApplicationSettings(QObject *parent = nullptr);

    // Group name of a screen and a page: "<screen>_<name>".
    static QString buildPath(int screen, const QString &name);

    // Every key of the group (nested groups' keys with their "/" paths);
    // empty when the group does not exist.
    Q_INVOKABLE QVariantHash params(int screen, const QString &dialog) const;
    // The key's value, or an invalid variant (undefined in QML) when absent.
    Q_INVOKABLE QVariant param(int screen, const QString &dialog, const QString &param) const;
    // Writes every entry as a key of the group; other keys stay.
    Q_INVOKABLE void setParams(int screen, const QString &dialog, const QVariantHash &params);
    Q_INVOKABLE void setParam(int screen, const QString &dialog, const QString &param, const QVariant &value);

private:
    QSettings *settings;
};
