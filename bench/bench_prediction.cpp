// Word prediction on text it has not seen: how fast the built-in base data loads and the
// predictor answers, how many keys it saves, and what a one-switch user pays on the example
// letter boards, in row steps, box steps and presses, with and without the letter row and the
// sentences of the history. The text is everyday German from fortunes-de (jokes, children's
// sayings, sayings, "last words"): the four files the base data never reads (HELD_OUT in
// tools/prediction/build-base-data); every sentence is written as a new text, since the board
// has no punctuation. Run by hand on a release build:
//   build/release/bench/bench_prediction [--text FILE|DIR]... [--base FILE] [--words N]
//       [--ini FILE]... [--counts 1,3,5,8] [--places]
//       [--weights baseNext,baseWord,userNext,userWord,recentBoost,recentSpan]
// without --text it reads /usr/share/games/fortunes/de/{witze,kinderzitate,sprueche,
// letzteworte}.u8; `tools/prediction/build-base-data --fetch-text DIR` puts them into DIR
// without installing the package.
#include "bench_prediction_board.h"
#include "bench_prediction_text.h"
#include "bench_prediction_writer.h"
#include "prediction/basemodel.h"
#include "prediction/predictor.h"
#include "settings/inifile.h"
#include "settings/predictionsettings.h"
#include "text/selectrule.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
// TextFiles looks for these names in the installed folder, or in each directory given with --text.
// One missing file ends the run, because HeldOutText::Read gives up at the first path it cannot
// open.
const QStringList DefaultTexts = {
    QStringLiteral("witze.u8"),
    QStringLiteral("kinderzitate.u8"),
    QStringLiteral("sprueche.u8"),
    QStringLiteral("letzteworte.u8"),
};

// Turns steps into time, so it affects only the words per minute; the step counts and the savings
// do not depend on it. Presses add no time of their own.
constexpr double SecondsPerStep = 1.2;
// The prediction row's places: under the control row, under the board's first and third row,
// and at the end.
const std::vector<int> Places = {1, 2, 4, 99};
// Letters in the letter row.
const std::vector<int> LetterRows = {0, 4, 6, 8};

// Resident memory in KiB, from /proc/self/status.
long ResidentKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // The line looks like "VmRSS:   12345 kB": mid(6) cuts the label, trimmed() the padding, and
    // the first field left is the number.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    // -1 stands for unknown. When both readings in main fail, their difference is 0 and the growth
    // prints as +0.0.
    return -1;
}

// Without paths, gives the installed default files. A directory stands for the default names
// inside it; other paths pass unchanged, even when nothing exists there, so that HeldOutText::Read
// can report them by name.
QStringList TextFiles(const QStringList& given) {
    if (given.isEmpty()) {
        QStringList files;
        for (const QString& name : DefaultTexts)
            files << QStringLiteral("/usr/share/games/fortunes/de/") + name;
        return files;
    }
    QStringList files;
    for (const QString& path : given) {
        if (!QFileInfo(path).isDir()) {
            files << path;
            continue;
        }
        for (const QString& name : DefaultTexts)
            files << QDir(path).filePath(name);
    }
    return files;
}

// Reorders `values` in place, which does no harm to a later call on the same vector, since
// nth_element accepts any order. The index p * (n - 1) is cut to a whole number: with 11 values
// and p = 0.5 it is 5, the sixth smallest. An empty vector gives 0.
double Percentile(std::vector<qint64>& values, double p) {
    if (values.empty())
        return 0;
    const auto at = values.begin() + qsizetype(p * double(values.size() - 1));
    std::nth_element(values.begin(), at, values.end());
    return double(*at);
}

// Every text the writer sees while spelling the held-out text without help.
QStringList SpeltPositions(const HeldOutText& text, const ScanCosts& board) {
    QStringList positions;
    for (const QStringList& sentence : text.Sentences()) {
        // Each sentence starts from an empty text, so words of the sentence before never serve as
        // context.
        QString output;
        for (const QString& word : sentence) {
            for (const QChar letter : word) {
                // Recorded before the letter is written, so "ab" gives the texts before "a" and
                // before "b"; the finished word follows after the loop. That makes one position
                // for each letter and one for each word, the same count as keysWithout in main.
                positions << output;
                // Uses the output of the board's own item, not the letter from the text, so the
                // predictor sees what this board would write. The letter must be on the board,
                // else LetterText gives an empty string; main checks this beforehand.
                output = TextAfterSelect(output, SelectedKind::Output, board.LetterText(letter));
            }
            positions << output;
            output = TextAfterSelect(output, SelectedKind::Space, {});
        }
    }
    return positions;
}

// For example 10 words in 100 steps take 120 s, which is 5 words a minute. Without steps the
// result is 0 instead of a division by zero.
double WordsPerMinute(const SimulatedWriter::Costs& costs) {
    return costs.Steps() == 0 ? 0
                              : double(costs.words) * 60 / (double(costs.Steps()) * SecondsPerStep);
}

// Percentage of steps saved against the run without prediction on the same board: 75 steps instead
// of 100 give 25. Negative when the extra rows cost more than the suggestions save: 110 instead of
// 100 gives -10.
double Saved(const SimulatedWriter::Costs& costs, const SimulatedWriter::Costs& plain) {
    return 100.0 * (1 - double(costs.Steps()) / double(plain.Steps()));
}

// The column widths must match those in PrintScanLine. The first "letters" is the length of the
// letter row, the second the number of picks from it.
void PrintScanHeader() {
    std::printf("%-8s %-9s %-10s %10s %10s %10s %10s %8s %6s %8s %8s %8s\n", "letters", "learning",
                "sentences", "row steps", "box steps", "presses", "steps", "saved", "wpm", "words",
                "letters", "whole");
}

// The percentage takes 7 places plus the sign, which fills the header's 8. `plain` is needed only
// for the saved column and must come from the same board and text as `costs`.
void PrintScanLine(const char* letters, bool learning, bool sentences,
                   const SimulatedWriter::Costs& costs, const SimulatedWriter::Costs& plain) {
    std::printf("%-8s %-9s %-10s %10lld %10lld %10lld %10lld %7.1f%% %6.2f %8lld %8lld %8lld\n",
                letters, learning ? "on" : "off", sentences ? "history" : "-", costs.rowSteps,
                costs.boxSteps, costs.presses, costs.Steps(), Saved(costs, plain),
                WordsPerMinute(costs), costs.taken, costs.letterRowTaken, costs.sentencesTaken);
}
} // namespace

// Input is checked before the measuring tables are printed, so a bad option, text, board or base
// file ends the run with 1 and a message on stderr. After that all measurements share one text,
// one set of weights and one base model, while each simulated run gets a new SimulatedWriter.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Word prediction benchmark"));
    parser.addHelpOption();
    const QCommandLineOption textOption(
        QStringLiteral("text"),
        QStringLiteral("A fortune file, or a folder with the default ones."),
        QStringLiteral("path"));
    const QCommandLineOption baseOption(
        QStringLiteral("base"), QStringLiteral("Base data file instead of the built-in one."),
        QStringLiteral("file"));
    const QCommandLineOption iniOption(
        QStringLiteral("ini"),
        QStringLiteral("Settings file with a letter board (the example letter boards without "
                       "and with prediction unless given); its prediction settings count, else "
                       "the defaults."),
        QStringLiteral("file"));
    const QCommandLineOption placesOption(
        QStringLiteral("places"),
        QStringLiteral("Also try each number of suggestions at each place of the row."));
    const QCommandLineOption wordsOption(QStringLiteral("words"),
                                         QStringLiteral("Write only the first sentences, up to "
                                                        "this many words."),
                                         QStringLiteral("n"));
    const QCommandLineOption weightsOption(
        QStringLiteral("weights"),
        QStringLiteral("The predictor's weights instead of its own: baseNext,baseWord,userNext,"
                       "userWord,recentBoost,recentSpan."),
        QStringLiteral("list"));
    const QCommandLineOption countsOption(QStringLiteral("counts"),
                                          QStringLiteral("Numbers of suggestions to try."),
                                          QStringLiteral("list"), QStringLiteral("1,3,5,8"));
    const QCommandLineOption showOption(
        QStringLiteral("show"),
        QStringLiteral("Only print the suggestions for this output text (\"_\" a pending blank)."),
        QStringLiteral("text"));
    parser.addOptions({textOption, baseOption, iniOption, wordsOption, weightsOption, countsOption,
                       showOption, placesOption});
    // Does not return for --help or an unknown option: Qt prints its message and ends the program.
    parser.process(app);

    std::vector<int> counts;
    // toInt gives 0 for anything that is not a number, so such entries drop out together with zero
    // and negative ones: "1,x,0,5" tries 1 and 5.
    for (const QString& count : parser.value(countsOption).split(QLatin1Char(',')))
        if (const int n = count.toInt(); n > 0)
            counts.push_back(n);

    // Keeps the predictor's own defaults unless --weights replaces all six.
    PredictionWeights weights;
    if (parser.isSet(weightsOption)) {
        const QStringList values = parser.value(weightsOption).split(QLatin1Char(','));
        // The order here defines the order of the numbers in --weights. The option's help text and
        // the "Weights:" line printed below use the same order, so change all three together.
        double* fields[] = {&weights.baseNext, &weights.baseWord,    &weights.userNext,
                            &weights.userWord, &weights.recentBoost, &weights.recentSpan};
        if (values.size() != qsizetype(std::size(fields))) {
            std::fprintf(stderr, "--weights needs %zu numbers.\n", std::size(fields));
            return 1;
        }
        for (std::size_t i = 0; i < std::size(fields); ++i)
            *fields[i] = values[qsizetype(i)].toDouble();
    }

    QString unreadable;
    // A failed read gives an empty text, just as a file without words does; only the path in
    // `unreadable` tells the two apart.
    HeldOutText text = HeldOutText::Read(TextFiles(parser.values(textOption)), &unreadable);
    if (!unreadable.isEmpty()) {
        std::fprintf(stderr, "Cannot read %s (see --text).\n", qPrintable(unreadable));
        return 1;
    }
    // Shortened before the boards are checked, so a board needs only the letters that will really
    // be written.
    if (parser.isSet(wordsOption))
        text.Truncate(parser.value(wordsOption).toLongLong());
    // Stays parallel to `boards`: section c takes the name of board b from entry b. The order also
    // matters because the first board serves the timing, the keystroke savings and --places.
    QStringList iniPaths = parser.values(iniOption);
    if (iniPaths.isEmpty())
        iniPaths = {QStringLiteral(ZEIGWORT_LETTER_BOARD),
                    QStringLiteral(ZEIGWORT_LETTER_BOARD_PREDICTION)};
    std::vector<std::pair<ScanCosts, PredictionSettings>> boards;
    for (const QString& path : iniPaths) {
        const std::optional<ScanCosts> read = ScanCosts::Read(path);
        if (!read) {
            std::fprintf(stderr, "No board in %s.\n", qPrintable(path));
            return 1;
        }
        // Checks every letter on every board up front. Later code relies on it: SpeltPositions
        // would otherwise add nothing for a missing letter and time the wrong texts.
        for (const QStringList& sentence : text.Sentences())
            for (const QString& word : sentence)
                for (const QChar letter : word)
                    if (!read->Letter(letter)) {
                        std::fprintf(stderr, "The board in %s has no letter \"%s\".\n",
                                     qPrintable(path), qPrintable(QString(letter)));
                        return 1;
                    }
        boards.emplace_back(*read, PredictionSettings::Read(IniFile(path)));
    }
    // Points into the vector, so `boards` must not grow after this line.
    const ScanCosts* board = &boards.front().first;

    // a. Loading and answering.
    const long rssBefore = ResidentKiB();
    // Started after the first memory reading and read before the second, so going through /proc is
    // not part of the load time. Text and boards are already in memory by now and do not count
    // towards the growth.
    QElapsedTimer clock;
    clock.start();
    std::shared_ptr<const BaseModel> base;
    if (parser.isSet(baseOption)) {
        // With --base the load time includes opening and reading the file as well as parsing it.
        QFile file(parser.value(baseOption));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "Cannot read %s.\n", qPrintable(file.fileName()));
            return 1;
        }
        base = BaseModel::Parse(file.readAll());
    } else {
        base = BaseModel::LoadBuiltIn();
    }
    const double loadMs = double(clock.nsecsElapsed()) / 1e6;
    const long rssAfter = ResidentKiB();
    // Covers both ways of loading; everything below uses `base` without checking again.
    if (!base) {
        std::fprintf(stderr, "The base data cannot be read.\n");
        return 1;
    }

    // Prints one line with up to 8 suggestions for each --show value, then leaves before any
    // measurement. The text and the boards have still been read and checked by then.
    if (parser.isSet(showOption)) {
        Predictor predictor;
        predictor.SetWeights(weights);
        predictor.SetBase(base);
        for (const QString& shown : parser.values(showOption))
            std::printf("%s: %s\n", qPrintable(shown),
                        qPrintable(predictor.Predict(shown, 8).join(QLatin1Char(' '))));
        return 0;
    }

    std::printf("Text: %lld sentences, %lld words, %lld letters\n", qint64(text.Sentences().size()),
                text.WordCount(), text.LetterCount());
    std::printf("Base data: %s (%d words, %d pairs)\n", qPrintable(base->Description()),
                base->WordCount(), base->PairCount());
    std::printf("Weights: %g,%g,%g,%g,%g,%g\n", weights.baseNext, weights.baseWord,
                weights.userNext, weights.userWord, weights.recentBoost, weights.recentSpan);
    // The readings are in KiB, so dividing by 1024 gives MiB.
    std::printf("Load: %.1f ms, resident memory +%.1f MiB\n", loadMs,
                double(rssAfter - rssBefore) / 1024);

    {
        Predictor predictor;
        predictor.SetWeights(weights);
        predictor.SetBase(base);
        // With learning off, the answers rest on the base data and do not change with the
        // positions already asked.
        predictor.SetLearning(false);
        std::vector<qint64> nanoseconds;
        // The list is built once, before the first pass of the loop, so the time for spelling the
        // text is not measured.
        for (const QString& position : SpeltPositions(text, *board)) {
            clock.restart();
            // Keeping the result in a variable lets it live until the clock has been read, so
            // freeing the words is not timed.
            const QStringList words = predictor.Predict(position, 5);
            nanoseconds.push_back(clock.nsecsElapsed());
            Q_UNUSED(words);
        }
        const double max = double(*std::max_element(nanoseconds.begin(), nanoseconds.end()));
        // From here on the samples lose their order, as Percentile moves them around; only their
        // distribution is used.
        const double p99 = Percentile(nanoseconds, 0.99);
        const double p50 = Percentile(nanoseconds, 0.50);
        std::printf("Predict (5 words) over %zu positions: p50 %.1f us, p99 %.1f us, max %.1f us\n",
                    nanoseconds.size(), p50 / 1000, p99 / 1000, max / 1000);
    }
    {
        // What the board asks after each change with both rows on: the words and the letters.
        Predictor predictor;
        // A predictor of its own, so nothing the first measurement may have left in the other one
        // can speed up these answers.
        predictor.SetWeights(weights);
        predictor.SetBase(base);
        predictor.SetLearning(false);
        std::vector<qint64> letters;
        std::vector<qint64> both;
        for (const QString& position : SpeltPositions(text, *board)) {
            clock.restart();
            const QStringList words = predictor.Predict(position, 5);
            const qint64 wordsTime = clock.nsecsElapsed();
            // Restarted so that words and letters are timed separately; the work of asking for the
            // words does not count for the letters.
            clock.restart();
            const QString next = predictor.NextLetters(position, PredictionSettings::MostLetters);
            letters.push_back(clock.nsecsElapsed());
            // Added up position by position, because the p99 of the sums is not the sum of the two
            // p99 values: the slow positions for words and for letters need not be the same.
            both.push_back(wordsTime + letters.back());
            Q_UNUSED(words);
            Q_UNUSED(next);
        }
        const double lettersP99 = Percentile(letters, 0.99);
        const double lettersP50 = Percentile(letters, 0.50);
        const double bothP99 = Percentile(both, 0.99);
        const double bothMax = double(*std::max_element(both.begin(), both.end()));
        std::printf("Next letters (8): p50 %.1f us, p99 %.1f us; words and letters together: p99 "
                    "%.1f us, max %.1f us\n",
                    lettersP50 / 1000, lettersP99 / 1000, bothP99 / 1000, bothMax / 1000);
    }

    // b. Keystroke savings.
    const qint64 keysWithout = text.LetterCount() + text.WordCount();
    std::printf("\nKeystroke savings (keys without prediction: %lld)\n", keysWithout);
    std::printf("%-12s %14s %14s %14s\n", "suggestions", "learning off", "learning on",
                "taken (off)");
    for (const int count : counts) {
        // Only the keys, the words and the words taken are read from these two runs, which differ
        // in learning alone. The runs further down whose steps are printed pass true as the third
        // value.
        SimulatedWriter::Costs off =
            SimulatedWriter(base, {count, false, false, *board, weights}).Write(text);
        SimulatedWriter::Costs on =
            SimulatedWriter(base, {count, true, false, *board, weights}).Write(text);
        // 9 keys instead of 12 print as 25.0%. The last column is the share of words taken from
        // the suggestions, from the run with learning off.
        std::printf("%-12d %13.1f%% %13.1f%% %13.1f%%\n", count,
                    100.0 * (1 - double(off.keys) / double(keysWithout)),
                    100.0 * (1 - double(on.keys) / double(keysWithout)),
                    100.0 * double(off.taken) / double(off.words));
    }

    // c. Scanning, on each board with its prediction settings (the defaults where it has none):
    // the letter row and the history's sentences, learning off and on.
    for (std::size_t b = 0; b < boards.size(); ++b) {
        const ScanCosts& plainBoard = boards[b].first;
        // A copy, so changes made here do not reach the entry in `boards`.
        PredictionSettings settings = boards[b].second;
        // Read before Enabled is overwritten in the next line; it decides which label the
        // "Prediction row" line gets.
        const bool own = settings.Enabled;
        settings.Enabled = true;
        // The baseline for this board: no suggestions and no prediction row, so every board row
        // keeps its own position. The savings below compare with this run and not with another
        // board.
        const SimulatedWriter::Costs plain =
            SimulatedWriter(base, {0, false, true, plainBoard.WithPredictionRow(0), weights})
                .Write(text);
        const QString name = iniPaths[qsizetype(b)];
        std::printf("\nOne-switch row-box scanning on %s, %.1f s a step\n", qPrintable(name),
                    SecondsPerStep);
        std::printf("Without prediction: %lld row steps, %lld box steps, %lld presses, %lld "
                    "steps, %.2f words/min\n",
                    plain.rowSteps, plain.boxSteps, plain.presses, plain.Steps(),
                    WordsPerMinute(plain));
        std::printf("Prediction row: %d words at place %d (%s)\n", settings.Count, settings.Row,
                    own ? "the board's settings" : "the defaults");
        PrintScanHeader();
        // Runs the whole text once with the given switches and prints one line. Count and place of
        // the prediction row come from the board's settings; only letter row, learning and
        // sentences vary between calls.
        const auto run = [&](int letters, bool learning, bool sentences) {
            // The rows must be placed again for each letter count, since a letter row moves the
            // board rows under it down by one more step.
            const ScanCosts placed = plainBoard.WithPredictionRow(settings.Row, letters);
            const SimulatedWriter::Costs costs =
                SimulatedWriter(base, {settings.Count, learning, true, placed, weights, sentences})
                    .Write(text);
            PrintScanLine(qPrintable(QString::number(letters)), learning, sentences, costs, plain);
            // Each run goes through the whole text, so the line is pushed out at once; piped
            // output would otherwise wait in the buffer.
            std::fflush(stdout);
        };
        // Four letter row lengths with learning off and on make eight lines without the history's
        // sentences. The two lines after them add the sentences, at the letter count from the
        // board's settings.
        for (const int letters : LetterRows)
            for (const bool learning : {false, true})
                run(letters, learning, false);
        for (const bool learning : {false, true})
            run(settings.Letters, learning, true);
    }

    if (!parser.isSet(placesOption))
        return 0;
    // Computed anew for the first board, because the baselines in section c end with their loop.
    const SimulatedWriter::Costs plain =
        SimulatedWriter(base, {0, false, true, board->WithPredictionRow(0), weights}).Write(text);
    std::printf("\nEach number of suggestions at each place, on %s (without prediction: %lld "
                "steps, %.2f words/min)\n",
                qPrintable(iniPaths.front()), plain.Steps(), WordsPerMinute(plain));
    std::printf("%-12s %-6s %14s %12s %12s %14s %12s %12s\n", "suggestions", "row", "steps (off)",
                "saved (off)", "wpm (off)", "steps (on)", "saved (on)", "wpm (on)");
    // Two runs for each pair of count and place: the default four counts at four places make 32
    // passes over the text, which is why this part has to be asked for.
    for (const int count : counts)
        for (const int place : Places) {
            // Leaves out the letter count, which is then 0: this table compares the prediction row
            // alone.
            const ScanCosts placed = board->WithPredictionRow(place);
            const SimulatedWriter::Costs off =
                SimulatedWriter(base, {count, false, true, placed, weights}).Write(text);
            const SimulatedWriter::Costs on =
                SimulatedWriter(base, {count, true, true, placed, weights}).Write(text);
            // The last entry of Places lies past the end of the board and is clamped there, so it
            // prints as "last" instead of its number.
            std::printf("%-12d %-6s %14lld %11.1f%% %12.2f %14lld %11.1f%% %12.2f\n", count,
                        place == Places.back() ? "last" : qPrintable(QString::number(place)),
                        off.Steps(), Saved(off, plain), WordsPerMinute(off), on.Steps(),
                        Saved(on, plain), WordsPerMinute(on));
        }
    return 0;
}
