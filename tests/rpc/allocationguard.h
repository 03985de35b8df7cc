#pragma once
#include <QFile>
#include <QtGlobal>

#include <sys/resource.h>
#include <unistd.h>

// Limits the address space to what the process holds now plus a margin, so a
// reader that reserves memory for a hostile count fails instead of swapping.
class AllocationGuard
{
public:
    explicit AllocationGuard(qint64 margin)
    {
        getrlimit(RLIMIT_AS, &saved);
        QFile statm("/proc/self/statm");
        if (!statm.open(QIODevice::ReadOnly))
            return;
        const qint64 pages = statm.readAll().split(' ').value(0).toLongLong();
        rlimit limit = saved;
        limit.rlim_cur = rlim_t(pages * sysconf(_SC_PAGESIZE) + margin);
        active = setrlimit(RLIMIT_AS, &limit) == 0;
    }
    ~AllocationGuard()
    {
        if (active)
            setrlimit(RLIMIT_AS, &saved);
    }
    bool active = false;

private:
    rlimit saved = {};
};
