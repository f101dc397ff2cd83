/*
 * Gives setup windows their common look and control makers, and runs the sequence behind OK. The
 * makers hand each new control to the parent passed in, which owns and deletes it. OK goes from
 * ConfirmAskSave or directly into AskSaveClose, which asks first, then runs the optional step,
 * saves on yes and closes through accept(). Cancel leaves that path before anything is saved or
 * closed.
 */
#include "ui/setup/setupwindow.h"

#include "core/zeigworterror.h"
#include "ui/widgets/messageboxes.h"
#include "ui/widgets/minimizeguard.h"
#include "ui/widgets/outerbounds.h"
#include "ui/widgets/spinedit.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace {
constexpr int DesignedFontPixels = 11;
} // namespace

const QString SetupWindow::SavedText = QStringLiteral("Einstellungen gespeichert.");

SetupWindow::SetupWindow(const QString& objectName, const QString& caption, QWidget* parent,
                         Qt::WindowFlags flags)
    : QDialog(parent, flags) {
    setObjectName(objectName);
    setWindowTitle(caption);
    // Shown modally: minimised, it would block the main window from out of sight.
    new MinimizeGuard(this);
}

void SetupWindow::UseDesignedFont(const QString& family) {
    QFont windowFont(family);
    // Sized in pixels, not points, so the text keeps its proportion to controls placed at fixed
    // pixel bounds.
    windowFont.setPixelSize(DesignedFontPixels);
    setFont(windowFont);
}

void SetupWindow::UseButtonFace() {
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
}

// The bounds object is made once and kept, so a later call only hands it a new rectangle.
void SetupWindow::ApplyDesignedBounds(const QRect& outer) {
    if (!m_bounds)
        m_bounds = new ::OuterBounds(this);
    m_bounds->Set(outer);
}

QLabel* SetupWindow::MakeLabel(QWidget* parent, const QString& name, const QString& caption,
                               QPoint at) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->move(at);
    // No layout sizes the label, so it has to take the size of its text itself.
    label->adjustSize();
    return label;
}

SpinEdit* SetupWindow::MakeSpinEdit(QWidget* parent, const QString& name, const QRect& bounds,
                                    int minimum, int maximum) {
    auto* spin = new SpinEdit(parent);
    spin->setObjectName(name);
    spin->setRange(minimum, maximum);
    // Set, not only clamped, so that the box shows it before anything else is typed or set.
    spin->setValue(minimum);
    spin->setGeometry(bounds);
    return spin;
}

QSpinBox* SetupWindow::MakeSpinBox(QWidget* parent, const QString& name, const QRect& bounds,
                                   int minimum, int maximum) {
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(name);
    // No value is set here: a QSpinBox starts at 0 and setRange pulls that into the range, so 5 to
    // 50 starts at 5, but -10 to 10 at 0.
    spin->setRange(minimum, maximum);
    spin->setGeometry(bounds);
    return spin;
}

QPushButton* SetupWindow::MakeButton(QWidget* parent, const QString& name, const QString& caption,
                                     const QRect& bounds) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(bounds);
    return button;
}

QCheckBox* SetupWindow::MakeCheckBox(QWidget* parent, const QString& name, const QString& caption,
                                     const QRect& bounds) {
    auto* check = new QCheckBox(caption, parent);
    check->setObjectName(name);
    check->setGeometry(bounds);
    return check;
}

bool SetupWindow::AskSaveClose(const std::function<void()>& save) {
    return AskSaveClose(save, OkSteps());
}

bool SetupWindow::AskSaveClose(const std::function<void()>& save, const OkSteps& steps) {
    const SaveAnswer answer = AskSaveSetup(this);
    if (answer == SaveAnswer::Cancel)
        return false;
    // Runs on yes and no alike, and before the save, so a save that fails does not undo what it
    // put into force.
    if (steps.beforeSave)
        steps.beforeSave();
    if (answer == SaveAnswer::Yes) {
        if (steps.reportAfterClosing) {
            try {
                save();
            } catch (const ZeigwortError& error) {
                // Closed before the report opens, because the report blocks until it is answered.
                // Returning here also skips the confirmation.
                accept();
                ShowErrorReport(this, error.Message());
                return true;
            } catch (...) {
                // Any other exception still closes the window, then goes on to the caller.
                accept();
                throw;
            }
            ConfirmSaved();
        } else {
            // A throwing save leaves the lambda before ConfirmSaved, so a failure is never
            // confirmed; control then reaches accept() below.
            ReportErrors(this, [&] {
                save();
                ConfirmSaved();
            });
        }
    }
    accept();
    return true;
}

void SetupWindow::ConfirmSaved() {
    ShowPlainMessage(this, SavedText);
}

bool SetupWindow::ConfirmAskSave(const std::function<void()>& confirm,
                                 const std::function<void()>& save) {
    // Runs before the question, so even Cancel leaves the edited value in force, unlike
    // beforeSave, which Cancel skips.
    confirm();
    return AskSaveClose(save);
}
