#include "helpers/timerperiod.h"

#include <climits>
#include <cmath>

int msFromSeconds(double seconds)
{
    // Written so that NaN fails the test and falls to 0.
    if (!(seconds > 0.0))
        return 0;
    const double ms = std::trunc(1000.0 * seconds);
    // INT_MAX is exact as a double; an infinite product lands here too.
    if (ms >= double(INT_MAX))
        return INT_MAX;
    return int(ms);
}
