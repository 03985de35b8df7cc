#pragma once
#include <QByteArray>
#include <QList>

// The showing order of the pictures of an H.264 or H.265 stream written in
// decoding order: each picture's order count is read from the parameter sets
// and the first slice header, and a picture gets its place in showing order
// once no picture still to come can be shown before it (the stream's
// reordering depth, as its decoder reports it). Used by the MP4 writer, in
// its thread only.
class CVideoPictureOrder
{
public:
    struct Sample
    {
        QByteArray bytes;
        bool key = false;
        int poc = 0;
        qint64 shown = -1; // place in showing order once known
    };

    // Takes what the slice headers need of these parameter sets.
    void readAvcSps(const QByteArray &unit, int header);
    void readHevcSps(const QByteArray &unit, int header);
    void readHevcPps(const QByteArray &unit, int header);

    // The order count of the picture whose first slice this is (`header`:
    // the offset of its NAL header); false when the parameter sets are not
    // known or the stream counts in a way not read here.
    bool avcPoc(const QByteArray &unit, int header, bool idr, int *poc);
    bool hevcPoc(const QByteArray &unit, int header, int type, int *poc);

    // Gives the next place in showing order to the waiting picture of the
    // smallest count.
    void showNext();
    // Waiting pictures without a place yet.
    int unplaced() const;
    // The next place in showing order, taken.
    qint64 takePlace() { return shownCount++; }

    QList<Sample> waiting; // in decoding order

private:
    int counted(int lsb, bool anchor, bool restart);

    bool spsKnown = false;
    int log2MaxFrameNum = 4;
    int pocType = 0;
    int log2MaxPocLsb = 4;
    bool frameMbsOnly = true;
    bool separateColour = false;
    bool ppsKnown = false;
    bool dependentSlices = false;
    bool outputFlag = false;
    int extraSliceBits = 0;

    int prevPocMsb = 0;
    int prevPocLsb = 0;
    bool sequenceStarted = false;
    qint64 shownCount = 0;
};
