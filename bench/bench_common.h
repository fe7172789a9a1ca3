/*
 * Median of timing figures, sorted in a by-value copy so the caller's vector stays unchanged.
 */
#pragma once

#include <algorithm>
#include <vector>

namespace bench {

inline double median(std::vector<double> values)
{
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    // An even count averages the middle two: {1,4,6,9} gives (4+6)/2 = 5.
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

} // namespace bench
