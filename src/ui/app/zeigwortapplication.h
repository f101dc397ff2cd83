#pragma once

#include <QApplication>

// The application object. Every handler of the program reports its own errors; this is the
// last line for an error that escapes one anyway: it is shown by the general error report
// instead of ending the program.
class ZeigwortApplication : public QApplication {
    Q_OBJECT
public:
    ZeigwortApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};
