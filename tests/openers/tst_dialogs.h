#pragma once
#include <QObject>

// The modal dialogs: modules information (with the servers' about texts from
// a test peer), client settings as the main window opens it, web camera.
class TestDialogs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void viewBlock_data();
    void viewBlock();
    void modulesInformationClientOnly();
    void modulesInformationFromPeers();
    void clientSettingsFromMainWindow();
    void webCameraSaysNoCamera();
    void webCameraCentresOnPrimaryScreen_data();
    void webCameraCentresOnPrimaryScreen();
};
