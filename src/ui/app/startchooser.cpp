/*
 * Finds out whether a start board has to be chosen, lets the user choose it and puts it in place.
 * ExamplesFolder and Wanted are static and answer from the arguments and the folder alone, before
 * any window exists. The constructor makes one button for each example and one for the empty
 * board. A click passes the button's number to Choose, which keeps it in m_chosen and ends the
 * exec() that Run is waiting in; Run then copies the example with that number.
 */
#include "ui/app/startchooser.h"

#include "core/zeigworterror.h"
#include "ui/widgets/messageboxes.h"

#include <QCommandLinkButton>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

const QString StartChooser::Option = QStringLiteral("--beispiele=");

namespace {
// Lies below every index of m_examples, so the range check in Run copies nothing for it.
constexpr int BlankChoice = -1;
} // namespace

StartChooser::StartChooser(QList<ExampleBoard> examples, QWidget* parent)
    : QDialog(parent)
    , m_examples(std::move(examples)) {
    setObjectName(QStringLiteral("StartChooser"));
    setWindowTitle(QStringLiteral("Womit beginnen?"));
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(QStringLiteral("In diesem Ordner gibt es noch keine Tafel. "
                                            "Mit welcher soll Zeigwort beginnen?"),
                             this);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    auto addChoice = [this, layout](const QString& name, const QString& title, const QString& suits,
                                    const QString& picture, int choice) {
        auto* button = new QCommandLinkButton(title, suits, this);
        button->setObjectName(name);
        if (!picture.isEmpty()) {
            const QPixmap pixmap(picture);
            // A picture that could not be loaded gives a null pixmap; the button then keeps the
            // icon it has.
            if (!pixmap.isNull()) {
                button->setIcon(pixmap);
                button->setIconSize(pixmap.size());
            }
        }
        // The number is captured by value, since the loop that passed it is long over when the
        // click comes.
        connect(button, &QCommandLinkButton::clicked, this, [this, choice] { Choose(choice); });
        layout->addWidget(button);
        return button;
    };
    for (int index = 0; index < m_examples.size(); ++index) {
        const ExampleBoard& example = m_examples[index];
        addChoice(QStringLiteral("Beispiel_") + QFileInfo(example.folder).fileName(), example.title,
                  example.suits, example.Picture(), index);
    }
    addChoice(QStringLiteral("LeereTafel"), QStringLiteral("Leere Tafel"),
              QStringLiteral("Ohne Beispiel beginnen und die Tafel unter „System“ › „Tafel "
                             "konfigurieren“ selbst anlegen."),
              QString(), BlankChoice);
    layout->addStretch();
}

QString StartChooser::ExamplesFolder(const QStringList& arguments) {
    for (const QString& argument : arguments) {
        // "--beispiele=/opt/b" gives "/opt/b". The first match wins, and an option with nothing
        // after it gives an empty string, just like no option.
        if (argument.startsWith(Option))
            return argument.mid(Option.size());
    }
    return {};
}

bool StartChooser::Wanted(const QString& folder) {
    return !QFileInfo::exists(QDir(folder).filePath(ExampleBoard::SettingsFileName));
}

void StartChooser::Choose(int example) {
    m_chosen = example;
    accept();
}

bool StartChooser::Run(const QString& folder) {
    if (exec() != QDialog::Accepted)
        return false;
    // The empty board's -1 fails this check, yet Run still returns true: it was a choice.
    if (m_chosen >= 0 && m_chosen < m_examples.size()) {
        try {
            m_examples[m_chosen].CopyTo(folder);
        } catch (const ZeigwortError& error) {
            // The main window then finds no board and says so, as without a choice.
            ShowErrorReport(nullptr, error.Message());
        }
    }
    return true;
}
