#include "videolog.h"

extern "C" {
#include <libavutil/log.h>
}

#include <mutex>

Q_LOGGING_CATEGORY(lcVideo, "tessarin.video", QtInfoMsg)

namespace {

// libavcodec's own messages (such as the concealment of damaged pictures)
// become debug lines of the video category instead of going to stderr. The
// decoders' threads call this too; the category is thread-safe.
void avLogLine(void *context, int level, const char *format, va_list arguments)
{
    if (level > av_log_get_level() || !lcVideo().isDebugEnabled())
        return;
    char line[1024];
    int prefix = 1;
    av_log_format_line2(context, level, format, arguments, line, int(sizeof line), &prefix);
    QString text = QString::fromUtf8(line).trimmed();
    if (!text.isEmpty())
        qCDebug(lcVideo).noquote() << "libavcodec:" << text;
}

} // namespace

void routeAvLogToVideoCategory()
{
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_callback(avLogLine); });
}
