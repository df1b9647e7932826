#pragma once
// Which reward a rewarded video pays out once it has played: the daily super block, a revive or
// a rotation. The game asks for the video; the shell remembers the kind until the reward comes.
enum class RewardADSType : int { DailyRewardADS = 0, ReviveVideoADS = 1, RotateVideoADS = 2 };
