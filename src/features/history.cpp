#include "features/history.h"

#include "features/deferredsave.h"
#include "settings/textlistfile.h"
#include "text/takentext.h"

#include <QDir>

struct History::State {
    QString path;
    bool read = false;
    // The file could not be read: nothing is written over it in this run.
    bool locked = false;
    // Unsaved are the texts said since the file was last written, also while it is not kept.
    DeferredSave* save = nullptr;
};

History::History(QObject* parent)
    : QObject(parent)
    , m_state(std::make_unique<State>()) {
    // A child, so that it stops with this object and can be looked at.
    m_state->save = new DeferredSave(
        DefaultSaveDelay, [this] { return Write(); }, this);
    m_state->save->SetAllowed(
        [this] { return m_kept && !m_state->locked && !m_state->path.isEmpty(); });
    connect(m_state->save, &DeferredSave::Problem, this, &History::Problem);
}

History::~History() = default;

void History::SetPath(const QString& path) {
    m_state->path = path;
}

QString History::Path() const {
    return m_state->path;
}

void History::SetSaveDelay(std::chrono::milliseconds delay) {
    m_state->save->SetDelay(delay);
}

void History::SetKept(bool kept) {
    if (kept == m_kept)
        return;
    if (!kept) {
        SaveNow(); // what was said while it was kept is not lost
        m_kept = false;
        return;
    }
    m_kept = true;
    Read();
    m_state->save->Resume();
}

void History::Said(const QString& outputText) {
    const QString text = TextToKeep(outputText);
    if (!text.isEmpty())
        m_lastSaid = text;
    Cleared(outputText);
}

void History::Cleared(const QString& outputText) {
    if (!m_texts.Add(TextToKeep(outputText)))
        return;
    emit Changed();
    m_state->save->Changed();
}

// Cleared while it is kept, the file is emptied at once: nobody should find it there later.
void History::Clear() {
    m_lastSaid.clear();
    if (m_texts.IsEmpty())
        return;
    m_texts.Clear();
    emit Changed();
    m_state->save->SetUnsaved(true);
    m_state->save->SaveNow();
}

// Once a run: the texts said in this run stay first, the file's follow.
void History::Read() {
    if (m_state->read || m_state->path.isEmpty())
        return;
    m_state->read = true;
    const QString& path = m_state->path;
    const TextListFile::ReadResult file = TextListFile::ReadHistory(path);
    switch (file.status) {
    case TextListFile::ReadResult::Status::Missing:
        break;
    case TextListFile::ReadResult::Status::Read: {
        const QStringList before = m_texts.Texts();
        m_texts.Assign(before + file.texts);
        if (m_texts.Texts() != before)
            emit Changed();
        // Written back only when this run added to what the file holds.
        m_state->save->SetUnsaved(!before.isEmpty() && m_texts.Texts() != file.texts);
        return;
    }
    case TextListFile::ReadResult::Status::SetAside:
        emit Problem(QStringLiteral("Die Datei des Verlaufs war beschädigt und wurde "
                                    "beiseitegelegt:\n%1")
                         .arg(QDir::toNativeSeparators(file.setAsideAs)));
        break;
    case TextListFile::ReadResult::Status::Unreadable:
        m_state->locked = true;
        emit Problem(QStringLiteral("Die Datei des Verlaufs kann nicht gelesen werden:\n%1\n"
                                    "Der Verlauf wird in diesem Lauf nicht gespeichert.")
                         .arg(QDir::toNativeSeparators(path)));
        return;
    }
    m_state->save->SetUnsaved(!m_texts.IsEmpty());
}

void History::SaveNow() {
    m_state->save->SaveNow();
}

QString History::Write() {
    // The file's texts are taken in before it is first written (read already when the path was
    // set before keeping it was turned on, as it should be).
    Read();
    if (m_state->locked)
        return {};
    const QString& path = m_state->path;
    if (!TextListFile::Write(path, m_texts.Texts()))
        return QStringLiteral("Die Datei des Verlaufs kann nicht geschrieben werden:\n%1\n"
                              "Der Verlauf bleibt nur erhalten, solange das Programm läuft.")
            .arg(QDir::toNativeSeparators(path));
    return {};
}
