#pragma once
#include <QObject>

// Queries on the driver: preparing, binding, the values and types of rows,
// REGEXP, batches and the result errors.
class TestQueries : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void oneStatementPerQuery_data();
    void oneStatementPerQuery();
    void bindings_data();
    void bindings();
    void nullAndEmptyValues();
    void namedPlaceholderTwice();
    void parameterCountMismatch();
    void boundValuesOutliveRebinding_data();
    void boundValuesOutliveRebinding();
    void columnValues();
    void recordsAndRowIds();
    void regexp_data();
    void regexp();
    void regexpOnlyOnRequest();
    void regexpCacheEviction();
    void batch();
    void errors_data();
    void errors();
};
