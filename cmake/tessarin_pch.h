// The Qt headers most of the program's sources include, compiled once per
// target into its precompiled header. A module's headers are taken only where
// the target links that module (its include directory is on the path).
#pragma once
#if defined(__cplusplus) && __has_include(<QtGlobal>)
#include <QtGlobal>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QByteArray>
#include <QList>
#include <QVector>
#include <QMap>
#include <QHash>
#include <QSet>
#include <QVariant>
#include <QVariantMap>
#include <QVariantHash>
#include <QVariantList>
#include <QDateTime>
#include <QPointer>
#include <QJsonObject>
#include <QJsonArray>
#include <QJsonDocument>
#include <QDebug>
#include <QLoggingCategory>
#include <QCoreApplication>
#include <QFile>
#include <QTimer>
#include <QUuid>
#include <QRectF>
#include <QDataStream>
#include <QtMath>
#if __has_include(<QPainter>)
#include <QColor>
#include <QFont>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QGuiApplication>
#endif
#if __has_include(<QQuickItem>)
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickPaintedItem>
#include <QQuickWindow>
#endif
#endif
