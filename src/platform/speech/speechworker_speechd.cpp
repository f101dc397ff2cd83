#include "platform/speech/speechworker_speechd.h"

#include "platform/speech/speechdlibrary.h"
#include "platform/speech/speechprobe.h"

#include <QLocale>
#include <QMap>
#include <libspeechd.h>
#include <mutex>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

namespace {
// The workers by the client number the service gave their connection, which the library's
// events name. Never destroyed: a connection left to the ending process may still report.
std::mutex& RegistryMutex() {
    static auto* mutex = new std::mutex;
    return *mutex;
}

QHash<size_t, SpeechdWorker*>& Registry() {
    static auto* workers = new QHash<size_t, SpeechdWorker*>;
    return *workers;
}

// On the library's thread, which it cancels when the connection closes: never while an event is
// being handed over, with the registry locked.
void OnEvent(size_t message, size_t client, SPDNotificationType event) {
    int cancelState = 0;
    pthread_setcancelstate(PTHREAD_CANCEL_DISABLE, &cancelState);
    {
        const std::lock_guard lock(RegistryMutex());
        if (SpeechdWorker* worker = Registry().value(client)) {
            QMetaObject::invokeMethod(
                worker, [worker, message, event] { worker->Event(message, int(event)); },
                Qt::QueuedConnection);
        }
    }
    pthread_setcancelstate(cancelState, nullptr);
}

QString FromLibrary(const char* text) {
    return text ? QString::fromUtf8(text) : QString();
}

struct FoundVoice {
    QString Name;
    QString Module;
    QString Language; // as the service names it
};
} // namespace

// A second descriptor of the connection's socket: shutting it down wakes a call that waits on
// the service, from any thread, and, being ours, it never names another file meanwhile.
class SpeechdWorker::Wake {
public:
    ~Wake() { Release(); }
    void Use(int socket) {
        const std::lock_guard lock(m_mutex);
        if (m_socket >= 0)
            ::close(m_socket);
        m_socket = ::dup(socket);
    }
    void Release() {
        const std::lock_guard lock(m_mutex);
        if (m_socket >= 0)
            ::close(m_socket);
        m_socket = -1;
    }
    void Now() {
        const std::lock_guard lock(m_mutex);
        if (m_socket >= 0)
            ::shutdown(m_socket, SHUT_RDWR);
    }

private:
    std::mutex m_mutex;
    int m_socket = -1;
};

SpeechdWorker::SpeechdWorker()
    : m_wake(std::make_shared<Wake>()) {}

SpeechdWorker::~SpeechdWorker() {
    Close();
}

SpeechWorker* CreateSpeechWorker() {
    return new SpeechdWorker;
}

std::function<void()> SpeechdWorker::Waker() const {
    return [wake = m_wake] { wake->Now(); };
}

void SpeechdWorker::Create() {
    if (m_connection)
        return;
    m_opening = true;
    if (!m_probe) {
        m_probe = new SpeechProbe(this);
        connect(m_probe, &SpeechProbe::Finished, this, &SpeechdWorker::Probed);
    }
    m_probe->Run(ProbeWaitMs);
}

// Nothing listening is no reason to wait: where the library starts the service itself, it is
// asked to; a service that hangs up or stays silent is not handed to the library at all.
void SpeechdWorker::Probed(bool answered, bool absent) {
    if (answered || (absent && SpeechProbe::SpawnsOnDemand())) {
        Open(!answered);
        return;
    }
    Lost();
}

// The library is opened only now, when there is a service to talk to.
void SpeechdWorker::Open(bool spawn) {
    m_library = SpeechdLibrary::Get();
    if (!m_library) {
        m_opening = false;
        if (m_waiting.Utterance != 0)
            emit Ended(std::exchange(m_waiting, {}).Utterance);
        emit Missing(QStringLiteral("Die Bibliothek %1 des Sprachdiensts speech-dispatcher fehlt. ")
                             .arg(QLatin1String(SpeechdLibrary::FileName)) +
                         InstallHint(),
                     false);
        return;
    }
    char* error = nullptr;
    m_connection = m_library->Open2("zeigwort", "main", nullptr, SPD_MODE_THREADED, nullptr,
                                    spawn ? 1 : 0, &error);
    free(error);
    if (!m_connection) {
        Lost();
        return;
    }
    m_wake->Use(m_connection->socket);
    m_connection->callback_begin = OnEvent;
    m_connection->callback_end = OnEvent;
    m_connection->callback_cancel = OnEvent;
    const int client = m_library->GetClientId(m_connection);
    if (client <= 0 || m_library->SetNotificationOn(m_connection, SPD_BEGIN) != 0 ||
        m_library->SetNotificationOn(m_connection, SPD_END) != 0 ||
        m_library->SetNotificationOn(m_connection, SPD_CANCEL) != 0) {
        Lost();
        return;
    }
    m_client = size_t(client);
    {
        const std::lock_guard lock(RegistryMutex());
        Registry().insert(m_client, this);
    }
    QList<SpeechVoice> voices;
    if (!FindVoices(voices)) {
        Lost();
        return;
    }
    if (voices.isEmpty()) {
        m_opening = false;
        Close();
        if (m_waiting.Utterance != 0)
            emit Ended(std::exchange(m_waiting, {}).Utterance);
        emit Missing(QStringLiteral("Keine deutsche Stimme gefunden. ") + InstallHint(), false);
        return;
    }
    m_opening = false;
    emit Ready(voices);
    if (m_waiting.Utterance != 0)
        SayNow(std::exchange(m_waiting, {}));
}

// The German voices of every output module, as the desktop's Qt engine listed them: those of
// German as spoken in Germany when there are any, otherwise those of the first German variant.
bool SpeechdWorker::FindVoices(QList<SpeechVoice>& voices) {
    char** modules = m_library->ListModules(m_connection);
    if (!modules)
        return false;
    char* original = m_library->GetOutputModule(m_connection);
    QMap<QString, QList<FoundVoice>> byLocale;
    QStringList localeOrder;
    for (char** module = modules; *module; ++module) {
        if (m_library->SetOutputModule(m_connection, *module) != 0)
            continue;
        SPDVoice** listed = m_library->ListSynthesisVoices(m_connection);
        for (SPDVoice** voice = listed; voice && *voice; ++voice) {
            const QString language = FromLibrary((*voice)->language);
            const QLocale locale(language);
            if (locale.language() != QLocale::German)
                continue;
            if (!byLocale.contains(locale.name()))
                localeOrder << locale.name();
            byLocale[locale.name()].append(
                {FromLibrary((*voice)->name), FromLibrary(*module), language});
        }
        m_library->FreeVoices(listed);
    }
    m_library->FreeModules(modules);
    if (original)
        m_library->SetOutputModule(m_connection, original);
    free(original);

    m_modules.clear();
    if (localeOrder.isEmpty())
        return true;
    const QString chosen =
        byLocale.contains(QStringLiteral("de_DE")) ? QStringLiteral("de_DE") : localeOrder.first();
    const QString bcp47 = QLocale(chosen).bcp47Name();
    for (const FoundVoice& voice : byLocale.value(chosen)) {
        if (voice.Name.isEmpty() || m_modules.contains(voice.Name))
            continue;
        m_modules.insert(voice.Name, voice.Module);
        voices.append({voice.Name, bcp47});
    }
    if (voices.isEmpty())
        return true;
    m_defaultVoice = voices.first().Name;
    m_language = byLocale.value(chosen).first().Language;
    m_appliedOnce = false;
    return m_library->SetLanguage(m_connection, m_language.toUtf8().constData()) == 0;
}

// Rate and volume as Qt's engine handed them to the service: -100 to 100 each.
void SpeechdWorker::Apply(const SpeechParams& params) {
    if (m_appliedOnce && params == m_applied)
        return;
    const QString voice = m_modules.contains(params.Voice) ? params.Voice : m_defaultVoice;
    const QString appliedVoice =
        m_modules.contains(m_applied.Voice) ? m_applied.Voice : m_defaultVoice;
    if (!m_appliedOnce || voice != appliedVoice) {
        m_library->SetOutputModule(m_connection, m_modules.value(voice).toUtf8().constData());
        m_library->SetSynthesisVoice(m_connection, voice.toUtf8().constData());
    }
    m_library->SetVoiceRate(m_connection, qBound(-10, params.Rate, 10) * 10);
    m_library->SetVolume(m_connection, qBound(0, params.Volume, 100) * 2 - 100);
    m_applied = params;
    m_appliedOnce = true;
}

void SpeechdWorker::Say(quint64 utterance, const QString& text, const SpeechParams& params) {
    if (!m_connection && !m_opening) {
        emit Dropped(utterance);
        emit Ended(utterance);
        return;
    }
    if (!m_connection) {
        if (m_waiting.Utterance != 0)
            emit Ended(m_waiting.Utterance);
        m_waiting = {utterance, text, params};
        return;
    }
    SayNow({utterance, text, params});
}

// The priority "message" waits for other programs' messages of that priority instead of
// cutting them off.
void SpeechdWorker::SayNow(const Request& request) {
    if (m_current != 0) {
        m_library->Cancel(m_connection);
        EndCurrent();
    }
    Apply(request.Params);
    const int message =
        m_library->Say(m_connection, SPD_MESSAGE, request.Text.toUtf8().constData());
    m_current = request.Utterance;
    m_started = false;
    if (message < 0) {
        Lost();
        return;
    }
    m_currentMessage = quint64(message);
}

void SpeechdWorker::Stop(quint64 utterance) {
    if (utterance != 0 && m_waiting.Utterance == utterance) {
        emit Ended(std::exchange(m_waiting, {}).Utterance);
        return;
    }
    if (!m_connection || m_current == 0 || m_current != utterance)
        return;
    if (m_library->Cancel(m_connection) != 0) {
        Lost();
        return;
    }
    EndCurrent();
}

void SpeechdWorker::Event(quint64 message, int event) {
    if (m_current == 0 || message != m_currentMessage)
        return; // one that was cut off already
    if (event == SPD_EVENT_BEGIN) {
        if (!m_started) {
            m_started = true;
            emit Started(m_current);
        }
    } else if (event == SPD_EVENT_END || event == SPD_EVENT_CANCEL) {
        EndCurrent();
    }
}

void SpeechdWorker::EndCurrent() {
    const quint64 ended = std::exchange(m_current, 0);
    m_currentMessage = 0;
    m_started = false;
    if (ended != 0)
        emit Ended(ended);
}

void SpeechdWorker::Lost() {
    m_opening = false;
    if (m_current != 0)
        emit Dropped(m_current);
    EndCurrent();
    if (m_waiting.Utterance != 0) {
        emit Dropped(m_waiting.Utterance);
        emit Ended(std::exchange(m_waiting, {}).Utterance);
    }
    Close();
    emit Missing(SilentServiceText(), true);
}

// Closing joins the library's thread; an event it was handing over finds no worker.
void SpeechdWorker::Close() {
    if (!m_connection)
        return;
    {
        const std::lock_guard lock(RegistryMutex());
        if (Registry().value(m_client) == this)
            Registry().remove(m_client);
    }
    m_library->Close(m_connection);
    m_connection = nullptr;
    m_wake->Release();
    m_client = 0;
    m_modules.clear();
    m_appliedOnce = false;
}
