/*
 * Declares the Qt Test slots; each _data slot supplies rows to its namesake without the suffix.
 */
#pragma once
#include <QObject>

class TestVideoPointer : public QObject
{
    Q_OBJECT

private slots:
    void validity_data();
    void validity();
    void orderingAndEquality_data();
    void orderingAndEquality();
    void dimentionFromWidth_data();
    void dimentionFromWidth();
    void factoriesLeaveTheOtherFields();
};
