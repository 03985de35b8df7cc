.pragma library
.import "Base.js" as JBase

// Listening for a card on an access channel: the event queue filter of the
// channel and the newest event after the moment the listening began.

// "v" + id + "c,"; no channel gives a text that matches none.
function channelFilter(channel) {
    return { ":channels": channel > 0 ? "v" + channel + "c," : "0," };
}

function __moment(queue, row) {
    var period = queue.value(row, "period");
    if (period instanceof Date)
        return period;
    return JBase.dateFromString(String(period), "yyyy-MM-dd hh:mm:ss");
}

// The row of the newest event later than `from`, or -1.
function newestRow(queue, from) {
    var newest = -1;
    var newestMoment = from;
    for (var row = 0; queue && row < queue.rowCount(); ++row) {
        var moment = __moment(queue, row);
        if (moment && !isNaN(moment.getTime()) && moment.getTime() > newestMoment.getTime()) {
            newest = row;
            newestMoment = moment;
        }
    }
    return newest;
}
