// Prints: the time to fold a day of 86400 seconds into the bar pixels of the
// player's day timeline at 4K width (3840 px) and at 24 times a 1920 px
// window, and to merge those pixels into runs of one colour; the median and
// the worst of the passes.
#include "cvideoplayertimelinescaleevents.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// A day with archive but for an hour's gap, and events of the three kinds every 20 minutes.
Video::TimelineDay sampleDay()
{
    Video::TimelineDay day(Video::secondsPerDay);
    for (int i = 0; i < Video::secondsPerDay; ++i) {
        if (i >= 3 * 3600 && i < 4 * 3600)
            continue;
        day[i].flags[0] = 1;
        const int minute = i / 60;
        if (minute % 20 == 0)
            day[i].flags[1 + (minute / 20) % 3] = 1;
    }
    return day;
}

void measure(const char *what, const Video::TimelineDay &day, double width, int passes)
{
    std::vector<double> fold;
    std::vector<double> runs;
    long bars = 0;
    for (int pass = 0; pass < passes; ++pass) {
        QElapsedTimer timer;
        timer.start();
        const Video::TimelineDay pixels = CVideoPlayerTimelineScaleEvents::fold(day, width);
        fold.push_back(timer.nsecsElapsed() / 1e6);
        timer.restart();
        bars += CVideoPlayerTimelineScaleEvents::runs(pixels).size();
        runs.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(fold.begin(), fold.end());
    std::sort(runs.begin(), runs.end());
    std::printf("%s: folding %.3f ms (worst %.3f), runs %.3f ms (worst %.3f), %ld bars a pass\n", what,
        fold[fold.size() / 2], fold.back(), runs[runs.size() / 2], runs.back(), bars / passes);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int passes = argc > 1 ? QByteArray(argv[1]).toInt() : 200;
    const Video::TimelineDay day = sampleDay();
    measure("day at 3840 px", day, 3840, qMax(1, passes));
    measure("day at 24 x 1920 px", day, 24 * 1920, qMax(1, passes));
    return 0;
}
