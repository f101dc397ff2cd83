#pragma once

#include <QString>
#include <functional>

class QWidget;
class ZeigwortError;

// The program's title: its executable's file name without directory and extension, every
// letter after the first in lower case. It is the caption of the program's message boxes.
[[nodiscard]] QString ProgramTitle();
// The same rule for any executable's path.
[[nodiscard]] QString ProgramTitleOf(const QString& executable);

// A plain message: the program's title as caption, no symbol, one button "OK".
void ShowPlainMessage(QWidget* parent, const QString& text);

// The one place every message of the program passes (plain messages, error reports, problems
// that features report): while a divert is set and takes the message's text (returns true),
// no box opens. The main window sets it, so that nothing stops a user who cannot close a box.
using MessageDivert = std::function<bool(const QString& text)>;
void SetMessageDivert(MessageDivert divert);

// The question OK asks in a setup window: "Setup speichern?" with "&Ja" (the default), "&Nein"
// and "Abbrechen" (also Escape and closing the box).
enum class SaveAnswer { Yes, No, Cancel };
[[nodiscard]] SaveAnswer AskSaveSetup(QWidget* parent);

// A question before something that cannot be undone: "&Ja" and "&Nein" (the default, also
// Escape and closing the box). True for "&Ja".
[[nodiscard]] bool AskYesNo(QWidget* parent, const QString& question);

// The general error report: an error symbol, the program's title as caption and the message,
// with a period added when it does not end in one.
void ShowErrorReport(QWidget* parent, const QString& message);

// Runs an event handler; an error of the system's own that it does not catch itself is shown
// by the general error report, and the program goes on.
template <class Handler> void ReportErrors(QWidget* parent, Handler&& handler);

// The message as the error report shows it.
[[nodiscard]] QString ErrorReportText(const QString& message);

#include "core/zeigworterror.h"

template <class Handler> void ReportErrors(QWidget* parent, Handler&& handler) {
    try {
        handler();
    } catch (const ZeigwortError& error) {
        ShowErrorReport(parent, error.Message());
    }
}
