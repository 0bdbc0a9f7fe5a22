// A drill game: ten cursor-movement targets on the text on screen, each
// reached best with the category the course's records show the player
// under-uses most. Its games are recorded under the drill's own course
// title, so the course's records and ranks stay as they are.
#pragma once

class CGameController;

// Starts a drill of category (1 to 11), or of the category the records of
// the course on screen rank first when category is 0. False with a message
// when a game runs or the question on screen is an editing question.
bool StartDrillGame(CGameController& game, int category = 0);
