#pragma once
// The values in which the four quiz levels differ.

#include "engine/core/Geometry.h"

/// One quiz level's numbers, pictures and manners.
struct QuizRules {
    int level = 2;                               ///< the level's number, as the learning record knows it
    int idCount = 26;                            ///< option ids are 1..idCount
    int roundCap = 26;                           ///< questionNo grows while below it
    int summaryThreshold = 25;                   ///< a touch end starts the summary when questionNo is above it
    double inputPause = 1.5;                     ///< seconds of no input after an answer
    double nextRoundDelay = 1.0;                 ///< seconds from an answer to the next round
    bool hideByScale = false;                    ///< the summary shrinks the quiz items instead of hiding them
    bool pulseLevelButton = false;               ///< the menu button shows the level button with a pulse
    bool logBackKey = false;                     ///< the back key writes its log line
    engine::Vec2 rightLabelOnSummary{448, 442};  ///< canvas place of the score on the summary
    const char* introSound = "";
    const char* banner = "";        ///< the summary's banner picture
    const char* totalPicture = "";  ///< the picture right of the score
};
