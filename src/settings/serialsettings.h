#pragma once

#include <QString>
#include <array>

class IniFile;

// The section "RS232": the serial port the switches are wired to and their debounce delay. The
// devices of COM1 to COM4 may be named there by hand; the program reads them but never writes
// them.
struct SerialSettings {
    static constexpr qint32 DefaultPort = 1;
    static constexpr int DefaultDelay = 50;
    static constexpr int ShortestDelay = 1;
    static constexpr int LongestDelay = 500;
    static constexpr qint32 PortCount = 4;
    using DeviceList = std::array<QString, PortCount>; // COM1 first; empty: the system's device

    // As stored: whether the port exists is for the start-up probe to find out, and it says so
    // for a number above the ports found.
    qint32 Port = DefaultPort;
    int Prellzeit = DefaultDelay; // milliseconds, ShortestDelay to LongestDelay
    DeviceList Devices;

    // A delay from a file edited by hand, or typed, brought into range.
    [[nodiscard]] static int BoundDelay(qint64 milliseconds);

    [[nodiscard]] static SerialSettings Read(const IniFile& file);
    // Writes "Port" and "Prellzeit", in this order; the device keys stay as the user wrote them.
    void Write(IniFile& file) const;

    friend bool operator==(const SerialSettings&, const SerialSettings&) = default;
};
