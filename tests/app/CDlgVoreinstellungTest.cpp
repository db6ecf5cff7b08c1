/*
 * Runs the presettings dialog without a user: settings are seeded, the handlers are called
 * directly, and the settings are read back. The first test follows the way through OK, where the
 * dialog's own choices replace seeded ones. The second follows Cancel, where just the chosen
 * project folder stays.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QRadioButton>

#include "ShellTestSupport.h"
#include "app/CDlgVoreinstellung.h"
#include "platform/qt/MessageRouter.h"
#include "uilib/CSmallWindows.h"
#include "values/ProgramGlobals.h"

using shelltest::ProgramFolder;

namespace {

// Null when the control is not a T; the tests dereference the result directly, so id and type must
// match.
template <class T> T *Item(QWidget *dlg, int id) {
    return dynamic_cast<T *>(GetDlgItem(dlg, id));
}

} // namespace

TEST(CDlgVoreinstellung, OpensRestrictiveAndWritesEveryOptionOnOk) {
    ProgramFolder folder;
    // Starting values that the dialog has to override: Tuev goes from 0 to 1 on OK, Kondensat from
    // 1 to 0.
    g_Tuev = 0;
    Grenzen = GRENZEN_KEINE;
    theApp.WriteProfileInt("Kondensation", "Kondensat", 1);
    theApp.WriteProfileInt("Sauger", "DIN18160", 1);
    theApp.WriteProfileInt("Global", "RSVariante", 0);
    CDlgVoreinstellung dlg;
    EXPECT_EQ(dlg.m_nKondensat, 1);
    dlg.m_nR = 1; // the project's value, handed in before the dialog runs
    dlg.OnInitDialog();

    EXPECT_TRUE(Item<QRadioButton>(&dlg, 1331)->isChecked());
    EXPECT_FALSE(Item<QRadioButton>(&dlg, 1330)->isEnabled());
    EXPECT_TRUE(Item<QRadioButton>(&dlg, 1332)->isChecked());
    // 1332 is checked above and disabled here: the choice is shown but cannot be changed.
    for (int id : {1332, 1333, 1334, 1455, 1459, 1558})
        EXPECT_FALSE(GetDlgItem(&dlg, id)->isEnabled()) << id;
    EXPECT_FALSE(Item<QCheckBox>(&dlg, 1455)->isChecked());
    EXPECT_TRUE(Item<QCheckBox>(&dlg, 1554)->isChecked());

    dlg.show();
    dlg.grab().save(QString::fromStdString((orvtest::ArtifactDir() / "app_presettings.png").string()));
    Item<QCheckBox>(&dlg, 1721)->setChecked(false);
    dlg.CloseWithResult();
    EXPECT_EQ(dlg.result(), 1);
    struct Key {
        const char *section, *key;
        int value;
    } expected[] = {
        {"Global", "Tuev", 1},       {"Global", "Grenzen", 0},   {"Kondensation", "Kondensat", 0},
        {"ZETAVorEin", "Hose", 1},   {"Gaskonstante", "R", 0},   {"Wrz", "StroemSicherung", 1},
        {"Sauger", "DIN18160", 1},   {"WDW", "Schichten", 0},    {"WRZ", "PwuModus", 0},
        {"Global", "RSVariante", 0}, {"Global", "EN13384A3", 0},
    };
    // The default -1 is not among the expected values, so a missing key fails instead of passing
    // as 0.
    for (const Key &k : expected)
        EXPECT_EQ(theApp.GetProfileInt(k.section, k.key, -1), k.value) << k.section << "/" << k.key;
}

TEST(CDlgVoreinstellung, ChosenProjectFolderIsKeptWithoutTrailingSeparatorEvenOnCancel) {
    ProgramFolder folder;
    // The picker is shared by the whole process; the stub stands in for the folder dialog, and the
    // saved one goes back at the end.
    auto saved = CFolderBrowse::Picker();
    QString title;
    CFolderBrowse::Picker() = [&](QWidget *, const QString &t) {
        title = t;
        return QString::fromUtf8("/daten/projekte/");
    };
    CDlgVoreinstellung dlg;
    dlg.OnInitDialog();
    dlg.OnDataPath();
    EXPECT_EQ(title, QString::fromUtf8("Wählen Sie bitte einen Ordner aus und klicken Sie auf OK."));
    dlg.done(2);
    EXPECT_EQ(theApp.GetProfileString("Global", "DatPfad", "").str(), "/daten/projekte");
    // nothing else was written by the cancelled dialog
    EXPECT_EQ(theApp.GetProfileString("Global", "Tuev", "x").str(), "x");

    // An empty text means no folder was chosen; the stored one must survive it.
    CFolderBrowse::Picker() = [](QWidget *, const QString &) { return QString(); };
    dlg.OnDataPath();
    EXPECT_EQ(theApp.GetProfileString("Global", "DatPfad", "").str(), "/daten/projekte");
    CFolderBrowse::Picker() = saved;
}
