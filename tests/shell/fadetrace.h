#pragma once
#include <QElapsedTimer>
#include <QPair>
#include <QPointer>
#include <QTimer>
#include <QVector>
#include <QWidget>
#include <QtTest>

// Window opacity over time, sampled every 20 ms until the widget hides or is
// deleted; times are milliseconds on `clock`, which the caller starts.
struct OpacityTrace {
    QVector<QPair<qint64, double>> samples;
    qint64 hiddenAt = -1;
};

inline void traceUntilHidden(QWidget *widget, const QElapsedTimer &clock, int timeoutMs, OpacityTrace &trace)
{
    QPointer<QWidget> watched(widget);
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        if (trace.hiddenAt >= 0)
            return;
        if (!watched || !watched->isVisible())
            trace.hiddenAt = clock.elapsed();
        else
            trace.samples.append({clock.elapsed(), watched->windowOpacity()});
    });
    sampler.start(20);
    QTRY_VERIFY_WITH_TIMEOUT(trace.hiddenAt >= 0, timeoutMs);
}

