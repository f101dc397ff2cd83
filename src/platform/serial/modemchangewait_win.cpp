#include "platform/serial/modemchangewait.h"

// Windows ports are polled: the switches' port is never waited on there.
ModemChangeWait::ModemChangeWait(qintptr handle)
    : m_handle(handle) {}

ModemChangeWait::~ModemChangeWait() = default;

ModemChangeWait::Outcome ModemChangeWait::Wait(std::chrono::milliseconds) {
    return Outcome::Unsupported;
}

void ModemChangeWait::Interrupt(std::thread&) {}
