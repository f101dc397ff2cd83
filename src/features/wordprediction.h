#pragma once

#include "prediction/predictor.h"
#include "settings/predictionsettings.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>

// Word prediction as the board uses it: the predictor with its base data (loaded in the
// background once prediction is on, so that start-up does not wait for it), the user's learned
// words in their file beside the settings file (saved a little after each change and at the
// end), and the settings in force.
class WordPrediction : public QObject {
    Q_OBJECT
public:
    // How long after a change of the learned words they are written.
    static constexpr std::chrono::milliseconds DefaultSaveDelay{3000};

    explicit WordPrediction(QObject* parent = nullptr);
    ~WordPrediction() override;

    // The file of learned words; read when prediction is first turned on, so it is set before.
    void SetUserWordsPath(const QString& path);
    [[nodiscard]] QString UserWordsPath() const;

    [[nodiscard]] const PredictionSettings& Settings() const { return m_settings; }
    // Puts settings into force: turning prediction on starts loading what it needs.
    void SetSettings(const PredictionSettings& settings);

    // What the base data is, for the carer; says so while it is still loading or missing.
    [[nodiscard]] QString BaseDescription() const;
    [[nodiscard]] bool BaseLoaded() const;

    // Exactly Settings().Count words for the text, best first; empty strings fill the rest.
    [[nodiscard]] QStringList Suggestions(const QString& outputText) const;
    // Exactly Settings().Letters letters for the text, most likely first: capitals, but small
    // letters within a word written in them; empty strings fill the rest.
    [[nodiscard]] QStringList Letters(const QString& outputText) const;
    // After each change of the output text: learns (when learning is on) and saves later.
    void TextChanged(const QString& outputText);
    // Forgets every learned word, in memory and in the file.
    void ForgetLearned();
    // Writes learned words not yet saved (at the end of the program).
    void SaveNow();
    // Another delay for the save after a change (tests wait less).
    void SetSaveDelay(std::chrono::milliseconds delay);
    // How long after prediction is turned on the base data begins to load; none by default.
    void SetLoadDelay(std::chrono::milliseconds delay);

signals:
    // The base data has arrived: the suggestions may be better now.
    void BaseDataLoaded();
    // A message for the user in German (a corrupt file of learned words was set aside, or the
    // file cannot be written).
    void Problem(const QString& message);

private:
    void ReadUserWords();
    void StartLoading();
    void BaseArrived(const std::shared_ptr<const BaseModel>& base);
    void DropBase();
    // Empty when written, else the message for the user.
    [[nodiscard]] QString WriteUserWords();

    PredictionSettings m_settings;
    Predictor m_predictor;
    QString m_userWordsPath;
    // The implementation's state (loader, deferred save) lives in the .cpp.
    struct State;
    std::unique_ptr<State> m_state;
};
