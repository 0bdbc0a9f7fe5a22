// The dan/kyu rank of a pair of averages against the course's par values.
#include "game/Rank.h"

#include "game/QorvexDoc.h"

namespace {

// Every 10 % slower than par is one step up, every 10 % faster one step
// down. The iteration bound lies far beyond the steps of any positive finite
// pair (at most about 14,000 between the smallest and largest double), so it
// changes nothing there; it ends the loops that would never end for a par of
// 0 or below, or an average of 0 or below.
constexpr int kMaxSteps = 20000;

int RankStep(double average, double par) {
    int t;
    if (average > par) {
        t = 1;
        double x = par * (10.0 / 9.0);
        while (x < average && t < kMaxSteps) {
            x = x * (10.0 / 9.0);
            ++t;
        }
    } else {
        t = 0;
        double x = par * 0.9;
        while (!(x < average) && t > -kMaxSteps) {
            x = x * 0.9;
            --t;
        }
    }
    return t;
}

const char* const kRankNames[20] = {
    "\x96\xBC\x90\x6C",  // -9 master
    "\x8B\xE3\x92\x69", "\x94\xAA\x92\x69", "\x8E\xB5\x92\x69", "\x98\x5A\x92\x69",
    "\x8C\xDC\x92\x69", "\x8E\x6C\x92\x69", "\x8E\x4F\x92\x69", "\x93\xF1\x92\x69",
    "\x8F\x89\x92\x69",  // 0
    "\x88\xEA\x8B\x89", "\x93\xF1\x8B\x89", "\x8E\x4F\x8B\x89", "\x8E\x6C\x8B\x89",
    "\x8C\xDC\x8B\x89", "\x98\x5A\x8B\x89", "\x8E\xB5\x8B\x89", "\x94\xAA\x8B\x89",
    "\x8B\xE3\x8B\x89", "\x8F\x5C\x8B\x89",  // 10
};

}  // namespace

int RankIndex(double avgTime, double avgStroke, int parTime, int parStroke) {
    const int t = RankStep(avgTime, static_cast<double>(parTime));
    const int s = RankStep(avgStroke, static_cast<double>(parStroke));
    int index = (t + s) / 2;
    if (index < -9) index = -9;
    if (index > 10) index = 10;
    return index;
}

std::string RankName(int index) {
    if (index < -9) index = -9;
    if (index > 10) index = 10;
    return kRankNames[index + 9];
}

std::string CQorvexDoc::GetRankName(double avgTime, double avgStroke) const {
    return RankName(RankIndex(avgTime, avgStroke, m_parTime, m_parStroke));
}
