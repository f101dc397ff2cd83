#include "features/wordprediction.h"

#include "features/deferredsave.h"
#include "prediction/wordcontext.h"

#include <QFileInfo>
#include <QFutureWatcher>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace {
using BasePointer = std::shared_ptr<const BaseModel>;

QString FileName(const QString& path) {
    return QFileInfo(path).fileName();
}
} // namespace

struct WordPrediction::State {
    DeferredSave* save = nullptr;
    std::chrono::milliseconds loadDelay{0};
    // The load under way; a load whose number is no longer current is not taken (prediction
    // was turned off, or off and on again, while it ran).
    QFutureWatcher<BasePointer>* loading = nullptr;
    quint64 loadNumber = 0;
    bool baseLoaded = false;
    bool baseMissing = false;
    QString baseDescription;

    bool userWordsRead = false;
    // The file could not be read: what is learned in this run is not written over it.
    bool userWordsLocked = false;
};

WordPrediction::WordPrediction(QObject* parent)
    : QObject(parent)
    , m_state(std::make_unique<State>()) {
    m_state->save = new DeferredSave(
        DefaultSaveDelay, [this] { return WriteUserWords(); }, this);
    m_state->save->SetAllowed(
        [this] { return !m_userWordsPath.isEmpty() && !m_state->userWordsLocked; });
    connect(m_state->save, &DeferredSave::Problem, this, &WordPrediction::Problem);
}

// A load still running keeps its thread busy until it ends; its result is dropped with the
// watcher, which is deleted here and no longer reports to this object.
WordPrediction::~WordPrediction() {
    delete m_state->loading;
}

void WordPrediction::SetUserWordsPath(const QString& path) {
    m_userWordsPath = path;
}

QString WordPrediction::UserWordsPath() const {
    return m_userWordsPath;
}

void WordPrediction::SetSaveDelay(std::chrono::milliseconds delay) {
    m_state->save->SetDelay(delay);
}

void WordPrediction::SetLoadDelay(std::chrono::milliseconds delay) {
    m_state->loadDelay = delay;
}

void WordPrediction::SetSettings(const PredictionSettings& settings) {
    const bool wasEnabled = m_settings.Enabled;
    m_settings = settings;
    m_predictor.SetLearning(m_settings.Learn && !m_state->userWordsLocked);
    if (m_settings.Enabled && !wasEnabled) {
        ReadUserWords();
        StartLoading();
    } else if (!m_settings.Enabled && wasEnabled) {
        SaveNow();
        DropBase();
    }
}

// Once a run: the words learned later in it are kept in memory and written to the file.
void WordPrediction::ReadUserWords() {
    if (m_state->userWordsRead || m_userWordsPath.isEmpty())
        return;
    m_state->userWordsRead = true;
    UserWordsFile file = UserWordsFile::Read(m_userWordsPath);
    switch (file.status) {
    case UserWordsFile::Status::Missing:
    case UserWordsFile::Status::Read:
        break;
    case UserWordsFile::Status::SetAside:
        emit Problem(QStringLiteral("Die Datei „%1“ mit den gelernten Wörtern war beschädigt. Sie "
                                    "liegt jetzt unter „%2“; die Vorhersage lernt von vorn.")
                         .arg(FileName(m_userWordsPath), FileName(file.setAsideAs)));
        break;
    case UserWordsFile::Status::Unreadable:
        m_state->userWordsLocked = true;
        m_predictor.SetLearning(false);
        emit Problem(QStringLiteral("Die Datei „%1“ mit den gelernten Wörtern kann nicht gelesen "
                                    "werden. Gelerntes wird nicht gespeichert.")
                         .arg(FileName(m_userWordsPath)));
        return;
    }
    m_predictor.SetUserWords(std::move(file.words));
}

// The base data takes a while to read: the board is usable meanwhile, with the learned words
// alone, and the data is handed over on this object's thread when it is ready.
void WordPrediction::StartLoading() {
    const quint64 number = ++m_state->loadNumber;
    delete m_state->loading;
    m_state->loading = new QFutureWatcher<BasePointer>();
    QFutureWatcher<BasePointer>* watcher = m_state->loading;
    connect(watcher, &QFutureWatcher<BasePointer>::finished, this, [this, watcher, number] {
        const BasePointer base = watcher->result();
        m_state->loading = nullptr;
        watcher->deleteLater();
        if (number != m_state->loadNumber || !m_settings.Enabled)
            return;
        BaseArrived(base);
    });
    const auto run = [watcher] {
        watcher->setFuture(QtConcurrent::run([] { return BaseModel::LoadBuiltIn(); }));
    };
    if (m_state->loadDelay.count() > 0)
        QTimer::singleShot(m_state->loadDelay, watcher, run); // gone with the watcher
    else
        run();
}

void WordPrediction::BaseArrived(const std::shared_ptr<const BaseModel>& base) {
    m_state->baseMissing = !base;
    if (!base)
        return;
    m_state->baseLoaded = true;
    m_state->baseDescription = base->Description();
    m_predictor.SetBase(base);
    emit BaseDataLoaded();
}

// Off, prediction holds no base data; turned on again, it loads it anew.
void WordPrediction::DropBase() {
    ++m_state->loadNumber;
    delete m_state->loading;
    m_state->loading = nullptr;
    m_predictor.SetBase(nullptr);
    m_state->baseLoaded = false;
    m_state->baseMissing = false;
}

QString WordPrediction::BaseDescription() const {
    if (m_state->baseLoaded)
        return m_state->baseDescription;
    if (m_state->baseMissing)
        return QStringLiteral("Die eingebauten Grunddaten fehlen oder sind beschädigt; "
                              "vorgeschlagen werden nur gelernte Wörter.");
    if (!m_settings.Enabled)
        return QStringLiteral("Die Grunddaten werden geladen, sobald die Vorhersage an ist.");
    return QStringLiteral("Die Grunddaten werden geladen …");
}

bool WordPrediction::BaseLoaded() const {
    return m_state->baseLoaded;
}

QStringList WordPrediction::Suggestions(const QString& outputText) const {
    QStringList words;
    if (m_settings.Enabled)
        words = m_predictor.Predict(outputText, m_settings.Count);
    while (words.size() > m_settings.Count)
        words.removeLast();
    while (words.size() < m_settings.Count)
        words.append(QString());
    return words;
}

// Capitals, as letter boards show them, but small letters within a word written in them.
QStringList WordPrediction::Letters(const QString& outputText) const {
    QStringList letters;
    if (m_settings.Enabled && m_settings.Letters > 0) {
        const QString begun = WordContext::Of(outputText).prefix;
        const bool small =
            std::any_of(begun.cbegin(), begun.cend(), [](QChar c) { return c.isLower(); });
        for (const QChar letter : m_predictor.NextLetters(outputText, m_settings.Letters))
            letters << (small ? QString(letter) : QString(letter).toUpper());
    }
    while (letters.size() < m_settings.Letters)
        letters.append(QString());
    return letters;
}

void WordPrediction::TextChanged(const QString& outputText) {
    if (!m_settings.Enabled)
        return;
    if (!m_predictor.Observe(outputText) || !m_predictor.Learning())
        return;
    m_state->save->Changed();
}

// The file is emptied at once: nobody should find the forgotten words there later.
void WordPrediction::ForgetLearned() {
    m_predictor.ForgetLearned();
    m_state->save->SetUnsaved(true);
    m_state->save->SaveNow();
}

void WordPrediction::SaveNow() {
    m_state->save->SaveNow();
}

QString WordPrediction::WriteUserWords() {
    if (UserWordsFile::Write(m_userWordsPath, m_predictor.User()))
        return {};
    return QStringLiteral("In „%1“ kann nicht geschrieben werden.").arg(FileName(m_userWordsPath));
}
