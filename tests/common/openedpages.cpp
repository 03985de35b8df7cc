/*
 * Creates pages from the QML resources and keeps each one paired with its owner, so that closing
 * deletes both: first the page, then the owner that its context hangs on.
 */
#include "openedpages.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QUrl>
#include <QtDebug>

OpenedPages::~OpenedPages()
{
    closeAll();
}

QObject *OpenedPages::open(QQmlEngine *engine, const QString &view, QObject *owner, const QVariantMap &properties,
    QQuickItem *parent)
{
    auto *context = new QQmlContext(engine->rootContext(), owner);
    for (auto it = properties.begin(); it != properties.end(); ++it)
        context->setContextProperty(it.key(), it.value());
    QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/Dialogs/") + view + QStringLiteral(".qml")));
    QObject *page = component.create(context);
    if (!page) {
        qWarning().noquote() << component.errorString();
        // The owner is gone after a failed load, and its child context with it, so the caller must
        // not use it again.
        delete owner;
        return nullptr;
    }
    qobject_cast<QQuickItem *>(page)->setParentItem(parent);
    owners.insert(page, owner);
    return page;
}

void OpenedPages::close(QObject *page)
{
    // take() also forgets the pair, so closeAll() cannot delete it a second time.
    QObject *owner = owners.take(page);
    delete page;
    delete owner;
}

void OpenedPages::closeAll()
{
    for (auto it = owners.begin(); it != owners.end(); ++it) {
        delete it.key();
        delete it.value();
    }
    owners.clear();
}
