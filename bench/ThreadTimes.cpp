#include "bench/ThreadTimes.h"

#include <dirent.h>
#include <time.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

namespace bench {

double callingThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double rasteriserThreadsCpuMs() {
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks) return 0;
    const double msPerTick = 1000.0 / double(sysconf(_SC_CLK_TCK));
    double total = 0;
    while (const dirent* task = readdir(tasks)) {
        if (task->d_name[0] == '.') continue;
        std::ifstream file(std::string("/proc/self/task/") + task->d_name + "/stat");
        std::string line;
        if (!std::getline(file, line)) continue;
        // "tid (name) state ppid ...": the name may hold spaces, so split at the parentheses.
        const auto open = line.find('(');
        const auto close = line.rfind(')');
        if (open == std::string::npos || close == std::string::npos || close + 2 > line.size()) continue;
        if (line.compare(open + 1, 8, "llvmpipe") != 0) continue;
        // After the name: field 3 (state) onwards; utime and stime are fields 14 and 15.
        std::istringstream fields(line.substr(close + 2));
        std::string field;
        long long ticks = 0;
        for (int i = 3; i <= 15 && fields >> field; ++i)
            if (i >= 14) ticks += std::stoll(field);
        total += double(ticks) * msPerTick;
    }
    closedir(tasks);
    return total;
}

}  // namespace bench
