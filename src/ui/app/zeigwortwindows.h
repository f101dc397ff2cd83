#pragma once

#include "platform/serial/comport.h"

#include <memory>

class SerialSwitches;
class TForm1;
class TInfoForm;
class TKBSetupForm;
class TRS232Form;
class TSetupForm;

// The program's five windows, created once at start in a fixed order: the main window first
// (it fixes the settings directory the others read from), then the board setup, the info
// picture, the serial switches and the keyboard setup. The board is built when the main
// window is first shown, once all of them exist. The serial switch input works below its
// window and is made just before it. The features' setup windows are made when first opened.
struct ZeigwortWindows {
    // The serial switch input works the port the factory makes: the system's by default.
    explicit ZeigwortWindows(const ComPortFactory& comPorts = CreateSystemComPort);
    ~ZeigwortWindows();
    ZeigwortWindows(const ZeigwortWindows&) = delete;
    ZeigwortWindows& operator=(const ZeigwortWindows&) = delete;

    // Closes the main window the way its close box does, also when another window is being
    // shown modally at that moment.
    void CloseProgram();

    std::unique_ptr<TForm1> Form1;
    std::unique_ptr<TSetupForm> SetupForm;
    std::unique_ptr<TInfoForm> InfoForm;
    std::unique_ptr<SerialSwitches> SerialInput; // outlives its window, closes the port last
    std::unique_ptr<TRS232Form> RS232Form;
    std::unique_ptr<TKBSetupForm> KBSetupForm;
};
