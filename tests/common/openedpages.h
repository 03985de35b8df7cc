#pragma once
#include <QMap>
#include <QString>
#include <QVariantMap>

class QObject;
class QQmlEngine;
class QQuickItem;

// The pages a Quick Test opens as their openers make them: each in a context
// of its own under the engine's root context, with the properties given
// ("provider", "model", "section", ...), shown in `parent`. A page goes with
// the object given as its owner (its provider), which the context hangs on.
class OpenedPages
{
public:
    OpenedPages() = default;
    OpenedPages(const OpenedPages &) = delete;
    OpenedPages &operator=(const OpenedPages &) = delete;
    ~OpenedPages();

    // Creates qrc:/Dialogs/<view>.qml; null (the owner deleted, the
    // component's errors warned) when it does not load.
    QObject *open(QQmlEngine *engine, const QString &view, QObject *owner, const QVariantMap &properties,
        QQuickItem *parent);
    void close(QObject *page);
    void closeAll();

private:
    QMap<QObject *, QObject *> owners;
};
