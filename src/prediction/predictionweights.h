#pragma once

// How the predictor weighs what it knows. A word's score is
//   baseNext * P(word | previous word)     from the base pairs
// + baseWord * P(word)                     from the base words
// + userNext * P(word | previous word) * recency    from the user's pairs
// + userWord * P(word) * recency                    from the user's words
// where recency = 1 + recentBoost * recentSpan / (recentSpan + age), and age counts the words
// learned since the word (or pair) was last used: what the user wrote lately comes first.
struct PredictionWeights {
    double baseNext = 0.45;
    double baseWord = 0.25;
    double userNext = 0.2;
    double userWord = 0.1;
    // A word used just now counts 1 + recentBoost times as much; after recentSpan more learned
    // words, 1 + recentBoost / 2 times.
    double recentBoost = 3.0;
    double recentSpan = 200.0;
};
