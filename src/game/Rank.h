// The dan/kyu rank of a pair of averages against par values: index -9
// ("名人") through 0 ("初段") to 10 ("十級").
#pragma once

#include <string>

int RankIndex(double avgTime, double avgStroke, int parTime, int parStroke);
// The rank's name (Shift-JIS) for an index of -9 to 10.
std::string RankName(int index);
// Ranks of 初段 and better.
inline bool IsDanRank(int index) {
    return index <= 0;
}
