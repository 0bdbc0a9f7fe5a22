// Drills: cursor-movement targets aimed at the command category the player
// uses least where shortest routes use it. The game keeps, per course, how
// often the player and the shortest routes used each category on the
// solved cursor questions of the last games; the category with the highest
// smoothed ratio of route use to player use is drilled.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/CmdStat.h"
#include "game/GameReview.h"
#include "game/RouteSolver.h"

// The first and last drillable categories: those of the key table.
constexpr int kFirstDrillCategory = kCatFirstKey;
constexpr int kLastDrillCategory = kCatLastKey;
// Targets in one drill game.
constexpr int kDrillTargets = 10;

// How often each key category occurs among the keys of a route as the key
// table dispatches them: a count's digits other than 0 count nothing, the
// character after f F t T [ ] is an argument, and the pattern typed after
// / or ? up to its Enter is text.
CCmdStat RouteCategoryUse(std::string_view keys);

// The category use of a game's solved cursor questions whose shortest route
// the review knows: the player's (as the game counted the keys) and the
// routes', summed into player and route.
void GameCategoryUse(const std::vector<CReviewRow>& rows, CCmdStat& player, CCmdStat& route);

// The lines a drill adds to its result: per question "\nN: " and its best
// route in key notation, "-" where the route is not known.
std::string DrillRoutesText(const std::vector<CReviewRow>& rows);

// The categories 1 to 11 the routes used, most under-used first: ordered by
// (route use + 1) / (player use + 1), higher first, ties by number.
std::vector<int> RankDrillCategories(const CCmdStat& player, const CCmdStat& route);

// The keystrokes of the plain way from start to target, the player's habit
// before drills: a count and j or k (or nG), then 0 or $ or a count and h
// or l, then the submitting ESC.
int HabitKeystrokes(const CTextBuffer& text, CTextPos start, CTextPos target);

struct CDrillTarget {
    CTextPos m_pos;
    CRoute m_route;  // the shortest route from the previous target (or the start)
};

// Draws count targets on text, each from the engine state the route to the
// one before it leaves (its cursor, remembered column, last find and last
// search): valid targets whose shortest route uses category and is
// strictly shorter than every route without it. Where the text offers too
// few of those after many draws, targets whose route merely uses the
// category fill up, then any reachable ones. rand gives the next random
// number.
std::vector<CDrillTarget> DrawDrillTargets(const CTextBuffer& text, CRouteStart start, int category,
                                           int count, const std::function<int()>& rand);

// The question pane's short name of a category, for example "f/t ; ,".
std::string DrillCategoryLabel(int category);
// The message pane's text when a drill of category starts (Shift-JIS), for
// example "ドリル: f F t T ; , で 10 問".
std::string DrillStartMessage(int category);
// The course title of a category's drill games, whose records are its own,
// for example "drill: f F t T ; ,".
std::string DrillCourseTitle(int category);
