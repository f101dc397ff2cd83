// The window "Automatik einstellen" on its own: each showing edits a copy of the settings in
// force, which stay where they are kept; OK hands the edited copy back and saves it in the file
// the window is told of at that moment.
#include "settings/inifile.h"
#include "settings/scansettings.h"
#include "settings/settingsstore.h"
#include "testsupport/modalanswerer.h"
#include "ui/setup/tscansetupform.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// The window over a value in force that the test holds, as the scan mode holds it in the
// program; what OK hands back is recorded.
class Rig {
public:
    Rig()
        : setup([this] { return inForce; },
                [this](const ScanSettings& value) { SettingsStore(iniPath).Write(value); }) {
        iniPath = dir.filePath(QStringLiteral("Zeigwort.ini"));
        QObject::connect(&setup, &TScanSetupForm::SettingsConfirmed,
                         [this](const ScanSettings& settings) { handedBack << settings; });
    }

    [[nodiscard]] QSpinBox* Spin(const char* name) const {
        return setup.findChild<QSpinBox*>(QString::fromLatin1(name));
    }
    [[nodiscard]] QCheckBox* Check(const char* name) const {
        return setup.findChild<QCheckBox*>(QString::fromLatin1(name));
    }
    [[nodiscard]] QPushButton* Button(const char* name) const {
        return setup.findChild<QPushButton*>(QString::fromLatin1(name));
    }

    QTemporaryDir dir;
    QString iniPath;
    ScanSettings inForce;
    QList<ScanSettings> handedBack;
    TScanSetupForm setup;
};
} // namespace

class TestTScanSetupForm : public QObject {
    Q_OBJECT

private slots:
    void eachShowingStartsFromTheValueInForce();
    void okHandsBackTheEditedCopy_data();
    void okHandsBackTheEditedCopy();
    void cancelHandsBackNothing();
    void saveGoesToTheFileNamedAtThatMoment();
};

// A change made elsewhere while the window is hidden ("Schneller") is what it shows next; what
// was left unconfirmed last time is gone.
void TestTScanSetupForm::eachShowingStartsFromTheValueInForce() {
    Rig rig;
    rig.inForce.StepTimeMs = 2000;
    rig.inForce.ItemStepTimeMs = 900;
    rig.setup.show();
    QCOMPARE(rig.Spin("SEStepTime")->value(), 2000);
    QCOMPARE(rig.Spin("SEItemStepTime")->value(), 900);
    rig.Spin("SERounds")->setValue(7);
    rig.setup.hide();

    rig.inForce.StepTimeMs = 1800;
    rig.inForce.ItemStepTimeMs = 810;
    rig.setup.show();
    QCOMPARE(rig.Spin("SEStepTime")->value(), 1800);
    QCOMPARE(rig.Spin("SEItemStepTime")->value(), 810);
    QCOMPARE(rig.Spin("SERounds")->value(), 3);
    QCOMPARE(rig.setup.Settings(), rig.inForce);
    rig.setup.hide();
    QVERIFY(rig.handedBack.isEmpty());
}

void TestTScanSetupForm::okHandsBackTheEditedCopy_data() {
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("closed");
    QTest::newRow("Ja") << QMessageBox::Yes << true << true;
    QTest::newRow("Nein") << QMessageBox::No << false << true;
    QTest::newRow("Abbrechen") << QMessageBox::Cancel << false << false;
}

// The edited copy is handed back before the question, whatever the answer.

void TestTScanSetupForm::okHandsBackTheEditedCopy() {
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, saved);
    QFETCH(bool, closed);
    Rig rig;
    rig.inForce.StepTimeMs = 2000;
    rig.inForce.ItemStepTimeMs = 900;
    const ScanSettings before = rig.inForce;
    rig.setup.show();
    rig.Spin("SERounds")->setValue(6);
    rig.Check("CBDCD")->setChecked(true);
    {
        ModalAnswerer answerer(answer);
        rig.Button("BtnOK")->click();
    }

    ScanSettings edited = before;
    edited.Rounds = 6;
    edited.Inputs[int(ScanInput::LineDcd)] = true;
    QCOMPARE(rig.handedBack.size(), 1);
    QCOMPARE(rig.handedBack.first(), edited);
    // The window puts nothing into force itself.
    QCOMPARE(rig.inForce, before);
    QCOMPARE(rig.setup.isVisible(), !closed);
    QCOMPARE(QFile::exists(rig.iniPath), saved);
    if (saved)
        QCOMPARE(ScanSettings::Read(IniFile(rig.iniPath)), edited);
    rig.setup.hide();
}

void TestTScanSetupForm::cancelHandsBackNothing() {
    Rig rig;
    rig.setup.show();
    rig.Spin("SEStepTime")->setValue(4000);
    rig.Button("BtnCancel")->click();
    QVERIFY(!rig.setup.isVisible());
    QVERIFY(rig.handedBack.isEmpty());
    QCOMPARE(rig.inForce, ScanSettings());
    QVERIFY(!QFile::exists(rig.iniPath));
}

void TestTScanSetupForm::saveGoesToTheFileNamedAtThatMoment() {
    Rig rig;
    rig.setup.show();
    const QString first = rig.iniPath;
    rig.iniPath = rig.dir.filePath(QStringLiteral("Anders.ini"));
    rig.Spin("SEAcceptance")->setValue(250);
    {
        ModalAnswerer answerer(QMessageBox::Yes);
        rig.Button("BtnOK")->click();
    }
    QVERIFY(!QFile::exists(first));
    QCOMPARE(ScanSettings::Read(IniFile(rig.iniPath)).AcceptanceMs, 250);
}

QTEST_MAIN(TestTScanSetupForm)
#include "test_tscansetupform.moc"
