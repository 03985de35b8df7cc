#pragma once
#include <QObject>

class CLightHub;
class CTestPeer;

// The photo view: normalisation and its marker, showing as stored, and the
// face check against the test peer.
class TestImageView : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void normalisation_data();
    void normalisation();
    void markerSegment();
    void markerThatDoesNotFitKeepsThePhoto();
    void shownAsStored_data();
    void shownAsStored();
    void setImageFillsTheSource();
    void clearKeepsTheMarker();
    void rotationTurnsWhatIsShown();
    void badBytes_data();
    void badBytes();

    void faceCheckOfACameraShot();
    void faceCheckOfTheTestServer();
    void faceCheckReplyShapes_data();
    void faceCheckReplyShapes();
    void faceCheckFailure();
    void chosenFileNeedsAServer();

private:
    CLightHub *hub = nullptr;
    CTestPeer *peer = nullptr;
};
