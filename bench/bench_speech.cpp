// What a speaking user waits for: from a select to the engine reporting that speech has
// started (median and 99th percentile, goal p99 under 150 ms), and the start-up of the main
// window with speech chosen against without, in the same run. A speech-dispatcher of the
// benchmark's own runs with audio to the null device: once with the capture module (the
// service and the program alone) and once with espeak-ng (German synthesis included).
// Run by hand: QT_QPA_PLATFORM=offscreen build/test/bench/bench_speech [rounds]
#include "features/speechfeedback.h"
#include "platform/speech/speechengine.h"
#include "testsupport/featureaccess.h"
#include "testsupport/privatespeechservice.h"
#include "ui/app/zeigwortwindows.h"
#include "ui/mainwindow/tform1.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
const QByteArray Board = "[Tafel]\r\nAnzahl=2\r\nZeile1_Text=Ich;bin;müde;du;bist;wach\r\n"
                         "Zeile1_Farbe=2\r\nZeile1_TB=1\r\nZeile2_Text=a;e;i;o;u\r\n"
                         "Zeile2_Farbe=4\r\nZeile2_TB=0\r\n";

struct Figures {
    double median = 0;
    double p99 = 0;
    int missed = 0;
};

Figures Summarise(std::vector<double> samples, int missed) {
    Figures figures;
    figures.missed = missed;
    if (samples.empty())
        return figures;
    std::sort(samples.begin(), samples.end());
    figures.median = samples[samples.size() / 2];
    figures.p99 = samples[std::min(samples.size() - 1, samples.size() * 99 / 100)];
    return figures;
}

// The program's windows in a directory of their own with the settings given.
struct Program {
    explicit Program(const QByteArray& ini) {
        QFile file(dir.filePath(QStringLiteral("Zeigwort.ini")));
        file.open(QIODevice::WriteOnly);
        file.write(ini);
        file.close();
        QDir::setCurrent(dir.path());
    }
    QTemporaryDir dir;
    std::unique_ptr<ZeigwortWindows> windows;
};

Figures SelectToSpeech(int rounds) {
    Program program(Board + "[Sprache]\r\nAuswahl=1\r\n");
    program.windows = std::make_unique<ZeigwortWindows>();
    TForm1& form = *program.windows->Form1;
    form.show();
    QTest::qWaitForWindowExposed(&form);
    SpeechEngine& engine = FeatureOf<SpeechFeature>(form).Speech().Engine();
    QTest::qWaitFor([&] { return engine.CurrentStatus() != SpeechEngine::Status::Starting; },
                    10000);
    if (engine.CurrentStatus() != SpeechEngine::Status::Ready) {
        std::printf("  engine not ready: %s\n", qPrintable(engine.MissingText()));
        return {};
    }
    QSignalSpy started(&engine, &SpeechEngine::UtteranceStarted);
    std::vector<double> samples;
    int missed = 0;
    for (int i = 0; i < rounds; ++i) {
        form.Board->NextRow();
        if (form.Board->CurrentRow == 0)
            form.Board->NextRow();
        form.Board->CurrentZeile().NextItem();
        started.clear();
        QElapsedTimer timer;
        timer.start();
        form.SelectCurrent();
        if (started.wait(2000))
            samples.push_back(timer.nsecsElapsed() / 1e6);
        else
            ++missed;
        form.DeleteTextClick();
    }
    return Summarise(samples, missed);
}

// From creating the windows to the main window on screen with its board; and, with speech
// chosen, on to the engine being ready, which happens after the window is up.
Figures StartUp(const QByteArray& speech, int rounds, Figures* ready) {
    std::vector<double> shown;
    std::vector<double> engine;
    for (int i = 0; i < rounds; ++i) {
        Program program(Board + speech);
        QElapsedTimer timer;
        timer.start();
        program.windows = std::make_unique<ZeigwortWindows>();
        program.windows->Form1->show();
        QTest::qWaitForWindowExposed(program.windows->Form1.get());
        shown.push_back(timer.nsecsElapsed() / 1e6);
        if (ready) {
            SpeechFeedback& feedback = FeatureOf<SpeechFeature>(*program.windows->Form1).Speech();
            QTest::qWaitFor(
                [&] {
                    return feedback.EngineCreated() &&
                           feedback.Engine().CurrentStatus() == SpeechEngine::Status::Ready;
                },
                10000);
            engine.push_back(timer.nsecsElapsed() / 1e6);
        }
        program.windows.reset();
    }
    if (ready)
        *ready = Summarise(engine, 0);
    return Summarise(shown, 0);
}

void Report(const char* what, const Figures& figures) {
    std::printf("  %-44s median %7.2f ms   p99 %7.2f ms%s\n", what, figures.median, figures.p99,
                figures.missed
                    ? qPrintable(QStringLiteral("   (%1 without start)").arg(figures.missed))
                    : "");
}
} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    const QString home = QDir::currentPath();

    std::printf("Zeigwort speech benchmark, %d rounds\n", rounds);
    for (auto module :
         {PrivateSpeechService::Module::Capture, PrivateSpeechService::Module::EspeakNg}) {
        const char* name =
            module == PrivateSpeechService::Module::Capture ? "capture module" : "espeak-ng";
        PrivateSpeechService service(module);
        if (!service.Failure().isEmpty()) {
            std::printf("%s: skipped: %s\n", name, qPrintable(service.Failure()));
            continue;
        }
        service.Use();
        std::printf("%s:\n", name);
        Report("select -> speech started", SelectToSpeech(rounds));
        QDir::setCurrent(home);
    }

    PrivateSpeechService service;
    if (service.Failure().isEmpty())
        service.Use();
    const int startRounds = std::max(5, rounds / 10);
    std::printf("start-up, %d rounds each, alternating order:\n", startRounds);
    Figures ready;
    const Figures off = StartUp(QByteArray(), startRounds, nullptr);
    const Figures on = StartUp("[Sprache]\r\nSprechen=1\r\nAuswahl=1\r\n", startRounds, &ready);
    const Figures offAgain = StartUp(QByteArray(), startRounds, nullptr);
    Report("window shown, speech off", off);
    Report("window shown, speech on", on);
    Report("window shown, speech off (again)", offAgain);
    Report("speech on: engine ready after start", ready);
    QDir::setCurrent(home);
    return 0;
}
