#include "platform/desktop/xtestlibrary.h"

#include <dlfcn.h>

namespace {
XTestLibrary::FakeKeyEventFunction Load() {
    // Never closed again: the function is kept for as long as the program runs.
    void* library = dlopen(XTestLibrary::FileName, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return nullptr;
    return reinterpret_cast<XTestLibrary::FakeKeyEventFunction>(
        dlsym(library, "XTestFakeKeyEvent"));
}
} // namespace

XTestLibrary::FakeKeyEventFunction XTestLibrary::FakeKeyEvent() {
    static const FakeKeyEventFunction function = Load();
    return function;
}
