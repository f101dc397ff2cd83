/*
 * Creates the windows, connects them with one another and takes them down again. Form1 has to come
 * first, because the others are given lambdas that hold its plain pointer and ask it for the
 * settings path or the settings in force. Each finished window is handed back to Form1 through one
 * of its Attach functions. Switch events travel from the serial input's signal into Form1. The end
 * has its order as well: CloseProgram ends the open dialogs before it closes Form1.
 */
#include "ui/app/zeigwortwindows.h"

#include "features/sentences.h"
#include "features/serialswitches.h"
#include "features/speechfeedback.h"
#include "features/wordprediction.h"
#include "platform/desktop/textsender.h"
#include "settings/settingsstore.h"
#include "ui/mainwindow/tform1.h"
#include "ui/setup/tinfoform.h"
#include "ui/setup/tkbsetupform.h"
#include "ui/setup/tpredictionsetupform.h"
#include "ui/setup/trs232form.h"
#include "ui/setup/tscansetupform.h"
#include "ui/setup/tsentencesetupform.h"
#include "ui/setup/tsetupform.h"
#include "ui/setup/tspeechsetupform.h"

ZeigwortWindows::ZeigwortWindows(const ComPortFactory& comPorts) {
    Form1 = std::make_unique<TForm1>();
    TForm1* form1 = Form1.get();
    // The path is asked for at each use instead of being passed once as text, so a later change of
    // it is followed.
    SetupForm = std::make_unique<TSetupForm>([form1] { return form1->IniFileName(); },
                                             [form1] { form1->RebuildBoard(); });
    InfoForm = std::make_unique<TInfoForm>();
    SerialInput = std::make_unique<SerialSwitches>(comPorts());
    RS232Form =
        std::make_unique<TRS232Form>(*SerialInput, [form1] { return form1->IniFileName(); });
    // After the window: its panels show a switch before the main window acts on it.
    QObject::connect(
        SerialInput.get(), &SerialSwitches::Switched, form1,
        [form1](SwitchKind kind, bool pressed) { form1->SwitchEvent(qint32(kind), pressed); });
    KBSetupForm = std::make_unique<TKBSetupForm>([form1] { return form1->IniFileName(); });
    // Form1 gets plain pointers only; the unique_ptr members here stay the owners.
    Form1->AttachWindows(SetupForm.get(), InfoForm.get(), RS232Form.get(), KBSetupForm.get());
    // Each shows the value in force and saves through the settings file's writer of its section.
    SettingsStore* settings = &Form1->SettingsFile();
    // This window and the next three follow one pattern: a lambda reads the settings in force when
    // called, another saves them, and the type of its value picks the Write that is used.
    SpeechSetupForm = std::make_unique<TSpeechSetupForm>(
        Form1->Speech(), [form1] { return form1->Speech().Settings(); },
        [settings](const SpeechSettings& value) { settings->Write(value); });
    Form1->AttachSpeechSetup(SpeechSetupForm.get());
    ScanSetupForm = std::make_unique<TScanSetupForm>(
        [form1] { return form1->Scanning().Settings(); },
        [settings](const ScanSettings& value) { settings->Write(value); });
    Form1->AttachScanSetup(ScanSetupForm.get());
    PredictionSetupForm = std::make_unique<TPredictionSetupForm>(
        Form1->Prediction(), [form1] { return form1->Prediction().Settings(); },
        [settings](const PredictionSettings& value) { settings->Write(value); });
    Form1->AttachPredictionSetup(PredictionSetupForm.get());
    SentenceSetupForm = std::make_unique<TSentenceSetupForm>(
        Form1->SavedSentences(), [form1] { return form1->Sender().UnavailableReason(); },
        [form1] { return form1->SavedSentences().Settings(); },
        [settings](const SentenceSettings& value) { settings->Write(value); });
    Form1->AttachSentenceSetup(SentenceSetupForm.get());
}

// The remaining members go in reverse order of declaration, so RS232Form is destroyed before the
// SerialInput it refers to.
ZeigwortWindows::~ZeigwortWindows() {
    // The main window's close path may call into the others: it goes first.
    Form1.reset();
}

void ZeigwortWindows::CloseProgram() {
    // Rejecting a visible dialog ends the exec() loop it may be running; hidden ones are passed
    // over. The casts give the list's elements one common type, without which it would not
    // compile.
    for (QDialog* dialog :
         {static_cast<QDialog*>(SetupForm.get()), static_cast<QDialog*>(InfoForm.get()),
          static_cast<QDialog*>(RS232Form.get()), static_cast<QDialog*>(KBSetupForm.get()),
          static_cast<QDialog*>(SpeechSetupForm.get()), static_cast<QDialog*>(ScanSetupForm.get()),
          static_cast<QDialog*>(PredictionSetupForm.get()),
          static_cast<QDialog*>(SentenceSetupForm.get())}) {
        if (dialog->isVisible())
            dialog->reject();
    }
    Form1->close();
}
