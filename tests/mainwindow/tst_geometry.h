#pragma once
#include <QObject>

// What the main window and a screen's document area restore of their stored
// geometry, and what they store as they move, resize and change state.
class TestGeometry : public QObject
{
    Q_OBJECT
private slots:
    void containerRestore_data();
    void containerRestore();
    void containerStoresState();
    void windowOpensMaximized_data();
    void windowOpensMaximized();
};
