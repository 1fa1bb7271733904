// ExpCalcer: the experience curve over the level tiers, and adding experience with level-ups.
#pragma once

// Stateless; reads and writes the stored experience and level.
class ExpCalcer {
  public:
    // Experience needed to leave curLevel; 99999999 when no tier holds it (above 99). A level below
    // 1 reads as level 1's tier.
    int GetCharacterCurLevelUpExpNeed(int curLevel) const;
    // Stored experience minus what levels below curLevel needed, never negative; 0 for a level
    // outside 1 to 99.
    int GetCharacterCurLevelExpExist(int curLevel) const;
    // Adds experience, stores every level reached (never past 100) and answers how many were gained.
    int AddCharacterExpAndChkLevelUp(int expAdd) const;

    // Index of the tier holding the level (the first tier for a level below 1), or -1 above 99.
    static int TierOfLevel(int level);
};
