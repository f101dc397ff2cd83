#include "ui/app/zeigwortwindows.h"

#include "features/serialswitches.h"
#include "ui/mainwindow/tform1.h"
#include "ui/setup/tinfoform.h"
#include "ui/setup/tkbsetupform.h"
#include "ui/setup/trs232form.h"
#include "ui/setup/tsetupform.h"

#include <QApplication>

ZeigwortWindows::ZeigwortWindows(const ComPortFactory& comPorts) {
    Form1 = std::make_unique<TForm1>();
    TForm1* form1 = Form1.get();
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
    Form1->AttachWindows(SetupForm.get(), InfoForm.get(), RS232Form.get(), KBSetupForm.get());
}

ZeigwortWindows::~ZeigwortWindows() {
    // The main window's close path may call into the others: it goes first.
    Form1.reset();
}

// Every window shown modally is closed as its Cancel does, the features' windows too.
void ZeigwortWindows::CloseProgram() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(window);
        if (dialog && dialog->isVisible())
            dialog->reject();
    }
    Form1->close();
}
