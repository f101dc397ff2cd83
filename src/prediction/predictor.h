#pragma once

#include "prediction/basemodel.h"
#include "prediction/predictionweights.h"
#include "prediction/userwords.h"

#include <QString>
#include <QStringList>

#include <memory>

// Word prediction: the words most likely to be written next at the end of the output text,
// completions of the word begun or, after a blank, the likely next words. Case is ignored in
// matching (umlauts and "ß" included); each word is offered as it is usually written, with a
// capital at the start of a sentence. A word the base data knows is offered in its form there,
// a word only the user wrote in the form the user last wrote it.
class Predictor {
public:
    Predictor();
    ~Predictor();

    // The base data may arrive after the first predictions (it is loaded in the background);
    // until then only the learned words are offered.
    void SetBase(std::shared_ptr<const BaseModel> base);
    void SetUserWords(UserWords words);
    [[nodiscard]] const UserWords& User() const { return m_user; }
    void SetWeights(const PredictionWeights& weights) { m_weights = weights; }
    [[nodiscard]] const PredictionWeights& Weights() const { return m_weights; }

    // At most `count` words, best first, each as it is to be written; never the word begun
    // itself. Nothing while the word begun holds anything but letters, "-" and apostrophes (a
    // number, say): no word would complete it.
    [[nodiscard]] QStringList Predict(const QString& outputText, int count) const;
    // At most `count` letters, most likely first, that may come next in the word begun (or
    // begin the next word), each in its case-folded form: every word the suggestions weigh
    // gives its weight to its letter after the prefix. Nothing where Predict() offers nothing.
    [[nodiscard]] QString NextLetters(const QString& outputText, int count) const;

    // Looks at the output text after each change and learns the words confirmed since the last
    // look (see ConfirmedWords). True when something was learned. A word is learned as written,
    // except one at the start of a sentence: its capital may be owed to the sentence alone, so it
    // is learned in the form the base data or an earlier use gives it, where there is one.
    bool Observe(const QString& outputText);
    void SetLearning(bool on) { m_learning = on; }
    [[nodiscard]] bool Learning() const { return m_learning; }
    // Clears the learned words. The words already in the text are not learned again.
    void ForgetLearned();

private:
    std::shared_ptr<const BaseModel> m_base;
    UserWords m_user;
    QStringList m_confirmed; // the confirmed words of the text last observed
    bool m_learning = true;
    PredictionWeights m_weights;
};
