// The report settings and the margins of the report forms: the margins read from the form's
// section [Layout] (signed, 0 without the keys), written back in 1/10000 cm without the
// rounding error of the decimal input, only in that section, with the old form kept as the
// backup "orv1.LS"; margins outside 0 to 2 cm refused with the dialog left open and nothing
// written; a form that cannot be written told while the settings are stored; the switches of
// section LuL with their defaults, the short printout without details, multiple occupancy
// without the choice; "Abbruch" writes nothing. Pictures of both dialogs are kept.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include "../dbdialogs/DialogTestSupport.h"
#include "document/COrvalinDoc.h"
#include "platform/report/CReportJob.h"
#include "print/CDlgFormularKonf.h"
#include "print/CDlgFormularRand.h"
#include "print/FormMargins.h"
#include "print/PrintSupport.h"
#include "resources/StringTable.h"
#include "settings/COrvalinApp.h"
#include "settings/ProgramFolders.h"
#include "sketch/CNavSymbol.h"
#include "sketch/CVRQStatic.h"
#include "support/TestSupport.h"
#include "uilib/CParsedEdit.h"
#include "values/CBrstTable.h"

using namespace orvtest;
namespace fs = std::filesystem;

namespace {

// A form as the shipped ones begin, with a key of the margins' names in another section and
// a comment that names them, in the Windows line ends of the shipped forms.
const std::string kForm = "; Formular (xOffset, yOffset in 1/10000 cm)\r\n"
                          "[Layout]\r\n"
                          "Format=1\r\n"
                          "xOffset=2500\r\n"
                          "yOffset=-1\r\n"
                          "Font=DejaVu Sans\r\n"
                          "\r\n"
                          "[Object Rand]\r\n"
                          "xOffset=7\r\n"
                          "Text=yOffset\r\n";

const std::string kFormWithoutMargins = "[Layout]\r\nFormat=1\r\nTitle=ohne Ränder\r\n";

std::string RangeMessage() {
    return "Rand:\t\t\tzwischen 0.00 .. 2.00 cm";
}

class CDlgFormularTest : public testing::Test {
protected:
    CDlgFormularTest() {
        CNavSymbol::RegisterFactory();
        RegisterNavPicture();
        WriteText(form, kForm);
        WriteText(formMF, kFormWithoutMargins);
        theApp.WriteProfileString("LuL", "Formular1", form.string().c_str());
        theApp.WriteProfileString("LuL", "Formular1_MF", formMF.string().c_str());
    }

    void Open(COrvalinDoc &doc, bool multi) {
        if (theDatenbank.BRST)
            theDatenbank.BRST->LoadFuelTable(0);
        const auto file = TestDataDir() / "print" /
                          (multi ? "Mehrfachbelegung-3-Feuerstaetten-berechnet.ov3"
                                 : "Einzelbelegung-Gaskessel-berechnet.ov1");
        ASSERT_TRUE(doc.OnOpenDocument(CString(file.string())));
    }

    void Ok(QWidget *dlg) {
        Item<QPushButton>(dlg, 1)->click();
        Pump();
    }

    DialogTestEnv env;
    TempDir dir;
    fs::path form = dir.path() / "orv1.LST";
    fs::path formMF = dir.path() / "orv_MF2.LST";
};

TEST_F(CDlgFormularTest, MarginUnitsLoseNoHundredthToTheDecimalInput) {
    const struct {
        double cm;
        long units;
    } cases[] = {{0.57, 5700}, {1.23456, 12345}, {0.1, 1000}, {2.0, 20000},
                 {0.0, 0},     {1.99999, 19999}, {0.29, 2900}};
    for (const auto &c : cases)
        EXPECT_EQ(orvprint::MarginToFormUnits(c.cm), c.units) << c.cm;
}

TEST_F(CDlgFormularTest, MarginsAreReadSignedAndWrittenOnlyInTheLayoutSection) {
    const orvprint::CFormMargins read = orvprint::ReadFormMargins(CString(form.string()));
    EXPECT_DOUBLE_EQ(read.left, 0.25);
    EXPECT_DOUBLE_EQ(read.top, -0.0001);

    ASSERT_TRUE(orvprint::WriteFormMargins(CString(form.string()), {0.57, 1.23456}));
    EXPECT_EQ(ReadText(form), "; Formular (xOffset, yOffset in 1/10000 cm)\r\n"
                              "[Layout]\r\n"
                              "Format=1\r\n"
                              "xOffset=12345\r\n"
                              "yOffset=5700\r\n"
                              "Font=DejaVu Sans\r\n"
                              "\r\n"
                              "[Object Rand]\r\n"
                              "xOffset=7\r\n"
                              "Text=yOffset\r\n");
    EXPECT_EQ(ReadText(dir.path() / "orv1.LS"), kForm);
    EXPECT_EQ(orvprint::FormBackupName("orv1.LST"), "orv1.LS");

    // without the keys the margins read 0 and the form is written back as it was
    EXPECT_DOUBLE_EQ(orvprint::ReadFormMargins(CString(formMF.string())).left, 0.0);
    ASSERT_TRUE(orvprint::WriteFormMargins(CString(formMF.string()), {1.0, 1.0}));
    EXPECT_EQ(ReadText(formMF), kFormWithoutMargins);
    EXPECT_EQ(ReadText(dir.path() / "orv_MF2.LS"), kFormWithoutMargins);

    // a form that is not there: nothing is written, not even a backup
    const fs::path missing = dir.path() / "fehlt.LST";
    EXPECT_FALSE(orvprint::WriteFormMargins(CString(missing.string()), {1.0, 1.0}));
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_FALSE(fs::exists(dir.path() / "fehlt.LS"));
}

TEST_F(CDlgFormularTest, MarginsDialogRefusesOutOfRangeAndWritesTheForm) {
    CDlgFormularRand dlg;
    dlg.m_strFormFile = CString(form.string());
    dlg.InitOnce();
    dlg.show();
    Pump();
    EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8("Seitenränder"));
    EXPECT_DOUBLE_EQ(dlg.m_Margins.m_Links.GetValue(), 0.25);
    SavePicture(dlg, "CDlgFormularRand");

    // the negative margin read from the form is refused until corrected
    Ok(&dlg);
    EXPECT_TRUE(dlg.isVisible());
    ASSERT_EQ(env.Messages().size(), 1u);
    EXPECT_EQ(env.Messages()[0].str(), RangeMessage());
    EXPECT_EQ(QApplication::focusWidget(), dlg.m_Margins.m_pOben);
    EXPECT_EQ(ReadText(form), kForm);
    EXPECT_FALSE(fs::exists(dir.path() / "orv1.LS"));

    // above 2 cm on the left, then below 0 on the left: refused the same way
    TypeInto(&dlg, 1039, "0.57");
    for (const char *left : {"2.01", "-0.5"}) {
        TypeInto(&dlg, 1040, left);
        Ok(&dlg);
        EXPECT_TRUE(dlg.isVisible()) << left;
        EXPECT_EQ(QApplication::focusWidget(), dlg.m_Margins.m_pLinks) << left;
    }
    EXPECT_EQ(env.Messages().size(), 3u);
    EXPECT_EQ(ReadText(form), kForm);

    // the limits themselves pass
    TypeInto(&dlg, 1040, "2");
    Ok(&dlg);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), 1);
    EXPECT_EQ(env.Messages().size(), 3u);
    const orvprint::CFormMargins written = orvprint::ReadFormMargins(CString(form.string()));
    EXPECT_DOUBLE_EQ(written.top, 0.57);
    EXPECT_DOUBLE_EQ(written.left, 2.0);
    EXPECT_EQ(ReadText(dir.path() / "orv1.LS"), kForm);
}

TEST_F(CDlgFormularTest, MarginsDialogCancelWritesNothingAndAFailedWriteIsTold) {
    WriteText(form, kFormWithoutMargins);
    {
        CDlgFormularRand dlg;
        dlg.m_strFormFile = CString(form.string());
        dlg.InitOnce();
        dlg.show();
        Pump();
        TypeInto(&dlg, 1039, "1.5");
        Item<QPushButton>(&dlg, 2)->click();
        Pump();
        EXPECT_EQ(dlg.result(), 2);
    }
    EXPECT_FALSE(fs::exists(dir.path() / "orv1.LS"));
    EXPECT_EQ(ReadText(form), kFormWithoutMargins);
    EXPECT_TRUE(env.Messages().empty());

    // a form that cannot be read: message 201, the dialog closes all the same
    CDlgFormularRand dlg;
    dlg.m_strFormFile = CString((dir.path() / "fehlt.LST").string());
    dlg.InitOnce();
    dlg.show();
    Pump();
    Ok(&dlg);
    EXPECT_FALSE(dlg.isVisible());
    ASSERT_EQ(env.Messages().size(), 1u);
    EXPECT_EQ(env.Messages()[0], LoadStringId(201));
}

TEST_F(CDlgFormularTest, ConfigurationDefaultsShortPrintoutAndStoredSettings) {
    WriteText(form, kFormWithoutMargins);
    CDlgFormularKonf dlg;
    dlg.InitOnce();
    dlg.show();
    Pump();
    EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8("Ausdruck konfigurieren"));
    EXPECT_EQ(dlg.m_strFormFile, CString(form.string()));
    // the defaults without settings: the standard printout, with its details switch free
    const struct {
        int id;
        bool checked;
    } defaults[] = {{1041, true},  {1042, true}, {1043, true}, {1502, false},
                    {1433, false}, {1741, true}, {1009, true}, {1010, true}};
    for (const auto &d : defaults)
        EXPECT_EQ(Item<QCheckBox>(&dlg, d.id)->isChecked(), d.checked) << d.id;
    EXPECT_TRUE(Item<QRadioButton>(&dlg, 1293)->isChecked());
    EXPECT_TRUE(Item<QRadioButton>(&dlg, 1292)->isVisible());
    EXPECT_TRUE(Item(&dlg, 1433)->isEnabled());
    SavePicture(dlg, "CDlgFormularKonf");

    // details on, a margin typed; then the short printout: no details, and the unsaved
    // margin gives way to the form's
    Item<QCheckBox>(&dlg, 1433)->click();
    Item<QCheckBox>(&dlg, 1502)->click();
    Item<QCheckBox>(&dlg, 1010)->click();
    TypeInto(&dlg, 1040, "1.5");
    Item<QRadioButton>(&dlg, 1292)->click();
    Pump();
    EXPECT_FALSE(Item<QCheckBox>(&dlg, 1433)->isChecked());
    EXPECT_FALSE(Item(&dlg, 1433)->isEnabled());
    EXPECT_DOUBLE_EQ(dlg.m_Margins.m_Links.GetValue(), 0.0);
    // back to the standard printout: details may be chosen again
    Item<QRadioButton>(&dlg, 1293)->click();
    Pump();
    EXPECT_TRUE(Item(&dlg, 1433)->isEnabled());
    Item<QRadioButton>(&dlg, 1292)->click();
    Pump();
    TypeInto(&dlg, 1039, "0.5");
    Ok(&dlg);
    EXPECT_EQ(dlg.result(), 1);
    const struct {
        const char *key;
        int value;
    } stored[] = {{"Kopfdruck", 1},    {"Absenderdruck", 1}, {"Detail", 0},
                  {"Formular", 0},     {"Farbe", 1},         {"Gebauede", 1},
                  {"PrintHrstWRZ", 1}, {"PrintHrstVerb", 1}, {"PrintHrstSchorn", 0}};
    for (const auto &s : stored)
        EXPECT_EQ(theApp.GetProfileInt("LuL", s.key, -7), s.value) << s.key;
    // a form without the margin keys keeps its text; the backup stands beside it
    EXPECT_EQ(ReadText(form), kFormWithoutMargins);
    EXPECT_EQ(ReadText(dir.path() / "orv1.LS"), kFormWithoutMargins);
    EXPECT_TRUE(env.Messages().empty());
}

TEST_F(CDlgFormularTest, ConfigurationReadsItsSettingsAndCancelStoresNothing) {
    theApp.WriteProfileInt("LuL", "Formular", 0);
    theApp.WriteProfileInt("LuL", "Detail", 1);
    theApp.WriteProfileInt("LuL", "Kopfdruck", 0);
    CDlgFormularKonf dlg;
    dlg.InitOnce();
    dlg.show();
    Pump();
    // the short printout read: details off and disabled whatever the settings say
    EXPECT_TRUE(Item<QRadioButton>(&dlg, 1292)->isChecked());
    EXPECT_FALSE(Item<QCheckBox>(&dlg, 1433)->isChecked());
    EXPECT_FALSE(Item(&dlg, 1433)->isEnabled());
    EXPECT_FALSE(Item<QCheckBox>(&dlg, 1041)->isChecked());
    Item<QCheckBox>(&dlg, 1041)->click();
    Item<QRadioButton>(&dlg, 1293)->click();
    Item<QPushButton>(&dlg, 2)->click();
    Pump();
    EXPECT_EQ(dlg.result(), 2);
    EXPECT_EQ(theApp.GetProfileInt("LuL", "Formular", -7), 0);
    EXPECT_EQ(theApp.GetProfileInt("LuL", "Kopfdruck", -7), 0);
    EXPECT_EQ(theApp.GetProfileInt("LuL", "Farbe", -7), -7);
    EXPECT_FALSE(fs::exists(dir.path() / "orv1.LS"));
}

TEST_F(CDlgFormularTest, MultipleOccupancyHidesTheChoiceAndKeepsIt) {
    theApp.WriteProfileInt("LuL", "Formular", 0);
    theApp.WriteProfileInt("LuL", "Detail", 1);
    COrvalinDoc doc;
    Open(doc, true);
    COrvalinDoc::CScope scope(doc);
    CDlgFormularKonf dlg;
    dlg.InitOnce();
    dlg.show();
    Pump();
    EXPECT_EQ(dlg.m_strFormFile, CString(formMF.string()));
    EXPECT_FALSE(Item(&dlg, 1292)->isVisible());
    EXPECT_FALSE(Item(&dlg, 1293)->isVisible());
    // multiple occupancy always prints its table: the details stay free
    EXPECT_TRUE(Item<QCheckBox>(&dlg, 1433)->isChecked());
    EXPECT_TRUE(Item(&dlg, 1433)->isEnabled());
    SavePicture(dlg, "CDlgFormularKonf_mehrfach");
    Ok(&dlg);
    EXPECT_EQ(dlg.result(), 1);
    EXPECT_EQ(theApp.GetProfileInt("LuL", "Formular", -7), 0);
    EXPECT_EQ(theApp.GetProfileInt("LuL", "Detail", -7), 1);
    EXPECT_EQ(ReadText(form), kForm);
}

TEST_F(CDlgFormularTest, ConfigurationStoresItsSettingsWhenTheFormCannotBeWritten) {
    theApp.WriteProfileString("LuL", "Formular1", (dir.path() / "fehlt.LST").string().c_str());
    CDlgFormularKonf dlg;
    dlg.InitOnce();
    dlg.show();
    Pump();
    Item<QCheckBox>(&dlg, 1502)->click();
    Ok(&dlg);
    EXPECT_EQ(dlg.result(), 1);
    ASSERT_EQ(env.Messages().size(), 1u);
    EXPECT_EQ(env.Messages()[0], LoadStringId(201));
    EXPECT_EQ(theApp.GetProfileInt("LuL", "Farbe", -7), 1);
}

// An installed program cannot write beside itself (the test takes the backup's place there,
// since it may write anywhere): "Formular..." keeps the margins alone in the user's copy of
// the form, which the dialog then reads; the form beside the program stays as shipped, and
// the report prints it, with every later fix of it, with the user's margins. A copy that
// cannot be read is said, and the report prints the program's form with its own margins.
TEST_F(CDlgFormularTest, AnInstalledProgramKeepsOnlyTheMarginsInTheUsersCopy) {
    const fs::path beside = fs::path(GetProgramFolder().str()) / "orv1.LST";
    WriteText(beside, kFormWithoutMargins + "xOffset=100\r\nyOffset=200\r\n");
    theApp.WriteProfileString("LuL", "Formular1", nullptr);
    const fs::path copy = fs::path(orvprint::UserCopyOf(CString(beside.string())).str());
    ASSERT_NE(copy, beside);
    ASSERT_FALSE(fs::exists(copy));
    EXPECT_EQ(orvprint::LayoutFile("Formular1", "orv1.LST"), CString(beside.string()));
    fs::create_directories(beside.parent_path() / "orv1.LS");
    {
        CDlgFormularKonf dlg;
        dlg.InitOnce();
        dlg.show();
        Pump();
        EXPECT_DOUBLE_EQ(dlg.m_Margins.m_Oben.GetValue(), 0.02);
        TypeInto(&dlg, 1039, "1.5");
        TypeInto(&dlg, 1040, "0.75");
        Ok(&dlg);
        EXPECT_EQ(dlg.result(), 1);
    }
    EXPECT_TRUE(env.Messages().empty());
    EXPECT_EQ(ReadText(beside), kFormWithoutMargins + "xOffset=100\r\nyOffset=200\r\n");
    ASSERT_TRUE(fs::exists(copy));
    EXPECT_EQ(ReadText(copy), "[Layout]\r\nxOffset=7500\r\nyOffset=15000\r\n");
    // the report reads the program's form
    EXPECT_EQ(orvprint::LayoutFile("Formular1", "orv1.LST"), CString(beside.string()));
    const orvprint::CFormMargins kept = orvprint::ReadFormMargins(CString(beside.string()));
    EXPECT_DOUBLE_EQ(kept.top, 1.5);
    EXPECT_DOUBLE_EQ(kept.left, 0.75);
    {
        // opened again, the dialog shows what was stored
        CDlgFormularKonf dlg;
        dlg.InitOnce();
        EXPECT_DOUBLE_EQ(dlg.m_Margins.m_Oben.GetValue(), 1.5);
    }

    // a later form of the program reaches the user, with his margins
    WriteText(beside, "[Layout]\r\nFormat=1\r\nTitle=verbessert\r\nxOffset=100\r\nyOffset=200\r\n");
    {
        CReportJob job;
        ASSERT_TRUE(orvprint::OpenForm(job, orvprint::LayoutFile("Formular1", "orv1.LST")));
        EXPECT_EQ(job.Layout().title, "verbessert");
        EXPECT_EQ(job.Layout().yOffset, 15000);
        EXPECT_EQ(job.Layout().xOffset, 7500);
        EXPECT_TRUE(env.Messages().empty());
    }
    // a copy that cannot be read: said, and the program's form with its own margins
    WriteText(copy, "[Layout]\r\n" + std::string(orvprint::kMaxFormBytes, ';'));
    {
        CReportJob job;
        ASSERT_TRUE(orvprint::OpenForm(job, orvprint::LayoutFile("Formular1", "orv1.LST")));
        EXPECT_EQ(job.Layout().title, "verbessert");
        EXPECT_EQ(job.Layout().yOffset, 200);
        ASSERT_EQ(env.Messages().size(), 1u);
        EXPECT_NE(env.Messages()[0].Find(CString(copy.string())), -1) << env.Messages()[0].str();
    }
    fs::remove(copy);
    fs::remove(orvprint::FormBackupName(CString(copy.string())).str());
}

// The margins' writer keeps the bound of every reader of a form: a form of the bound is
// written and reads as a layout, one byte more is refused by both and stays as it was.
TEST_F(CDlgFormularTest, TheMarginsWriterAndTheReadersShareOneBound) {
    for (const size_t extra : {size_t{0}, size_t{1}}) {
        SCOPED_TRACE(extra);
        std::string text = "[Layout]\r\nFormat=1\r\nxOffset=0\r\nyOffset=0\r\n;";
        text += std::string(orvprint::kMaxFormBytes - text.size() - 2 + extra, 'x') + "\r\n";
        ASSERT_EQ(text.size(), orvprint::kMaxFormBytes + extra);
        WriteText(form, text);
        CReportLayout layout;
        std::string why;
        EXPECT_EQ(CReportLayout::Load(form.string(), layout, &why), extra == 0) << why;
        EXPECT_EQ(orvprint::WriteFormMargins(CString(form.string()), {1.0, 0.5}), extra == 0);
        if (extra == 0) {
            EXPECT_NE(ReadText(form).find("yOffset=10000\r\n"), std::string::npos);
        } else {
            EXPECT_EQ(ReadText(form), text);
        }
    }
}

} // namespace
