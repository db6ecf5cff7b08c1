// The dealer group's calculation program: the transfer file's values, the request key, the
// exchange text lent to the program and read back, and a program that is missing. A shell
// script stands in for the program.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "../dbdialogs/DialogTestSupport.h"
#include "appliances/CWaerme.h"
#include "document/COrvalinDoc.h"
#include "pages/CDlgMirel.h"
#include "platform/mfc/CArchive.h"
#include "platform/mfc/CFile.h"
#include "settings/ProgramFolders.h"
#include "values/BrstTabelle.h"
#include "values/CBrstTable.h"

using namespace orvtest;
namespace fs = std::filesystem;

namespace {

struct MirelTest {
    MirelTest() {
        theApp.SetActiveDocument(&doc);
        theDatenbank.BRST->LoadFuelTable(0);
        w.SetAufBauE(&doc.AufBauE());
        w.m_Hersteller.SetValue("Vorher");
        w.m_Qn.SetValue(5.0);
    }
    ~MirelTest() {
        ClearFuelTable();
        theApp.SetActiveDocument(nullptr);
    }
    fs::path Folder() { return fs::path(CDlgMirel::ExchangeFolder().str()); }
    // The stand-in program: records its arguments and the exchange text it found, leaves an
    // exchange text of its own and, when transfer.in exists, the transfer file made from it.
    void InstallPartner() {
        const fs::path program = fs::path(GetProgramFolder().str()) / "mirtool5.exe";
        std::ofstream(program)
            << "#!/bin/sh\n"
               "printf '%s|%s' \"$1\" \"$2\" > args.txt\n"
               "if [ -f orvalin.mtp ]; then cat orvalin.mtp > seen.mtp; else rm -f seen.mtp; fi\n"
               "printf 'Daten zu %s' \"$2\" > orvalin.mtp\n"
               "printf '\\000Rest' >> orvalin.mtp\n"
               "if [ -f transfer.in ]; then sed \"s/@KEY@/$2/\" transfer.in > vrq_transfer.ini; fi\n";
        ::chmod(program.c_str(), 0755);
    }
    void Transfer(const std::string &text) { std::ofstream(Folder() / "transfer.in") << text; }

    DialogTestEnv env;
    COrvalinDoc doc;
    CWaerme w;
};

} // namespace

TEST(CDlgMirel, TransferFileValues) {
    MirelTest t;
    struct Case {
        const char *what;
        const char *lines;
        double pw, pwo, dhw, l1, l2;
        int shape;
    };
    const Case cases[] = {
        {"negative draught", "Pw=-10\nDhw=0.15\n", 0, 0, 0.15, 0, 0, 0},
        {"draught", "Pw=12\nDhw=0.15\n", 12, -12, 0.15, 0, 0, 0},
        {"rectangular", "Pw=3\nDhw=0.15\nQForm=2\nLW1=0,2\nLW2=0.3\n", 3, -3, 0.15, 0.2, 0.3, 2},
        {"square: LW1 is the diameter", "Dhw=0.15\nQForm=1\nLW1=0.18\nLW2=0.3\n", 0, 0, 0.18, 0.18, 0, 1},
        {"no shape: round by Dhw", "Dhw=0.13\nLW1=0.2\n", 0, 0, 0.13, 0, 0, 0},
    };
    const fs::path ini = t.Folder() / "case.ini";
    for (const Case &c : cases) {
        CWaerme w;
        w.m_PwuFlag = 1;
        w.m_Teillast.SetValue(1);
        std::ofstream(ini) << "[WRZ]\nKey=ORV000001A1\nHersteller=Ofenbau\nTyp=Kachel 7\nArt=Grundofen\n"
                              "Brennstoff=6\nQn=7,5\nETA=80\nQf=9.4\nTw=210\nCO2=8\nm=0.008\n"
                           << c.lines;
        ASSERT_TRUE(CDlgMirel::TakeTransfer(w, CString(ini.string()), "ORV000001A1")) << c.what;
        EXPECT_EQ(w.m_Pw.GetValue(), c.pw) << c.what;
        EXPECT_EQ(w.m_Pwo.GetValue(), c.pwo) << c.what;
        EXPECT_EQ(w.m_PwuFlag, 0) << c.what;
        EXPECT_DOUBLE_EQ(w.m_Dhw.GetValue(), c.dhw) << c.what;
        EXPECT_DOUBLE_EQ(w.m_L1.GetValue(), c.l1) << c.what;
        EXPECT_DOUBLE_EQ(w.m_L2.GetValue(), c.l2) << c.what;
        EXPECT_EQ(w.m_QForm.GetValue(), c.shape) << c.what;
        EXPECT_EQ(w.m_Hersteller.GetValue(), "Ofenbau");
        EXPECT_EQ(w.m_Typ.GetValue(), "Kachel 7");
        EXPECT_EQ(w.m_Beschreibung.GetValue(), "Grundofen");
        EXPECT_EQ(w.m_Brst.GetValue(), FindFuelIndex(6));
        EXPECT_DOUBLE_EQ(w.m_Qn.GetValue(), 7.5);
        EXPECT_DOUBLE_EQ(w.m_Qf.GetValue(), 9.4);
        EXPECT_DOUBLE_EQ(w.m_M.GetValue(), 0.008);
        EXPECT_EQ(w.m_Teillast.GetValue(), 0);
        EXPECT_EQ(w.GetOwnerStatus(), VRQ_FEHLER) << "to be checked";
    }
    // Shapes beyond the four known ones leave the appliance's shape (and widths) as they were;
    // the highest known one and one below 0 are taken as the program says.
    const struct {
        const char *form;
        int shape;
        double l1, l2;
    } shapes[] = {{"99", 1, 0.25, 0.25}, {"4", 1, 0.25, 0.25}, {"3", 3, 0.2, 0.3}, {"-5", 0, 0.25, 0.25}};
    for (const auto &c : shapes) {
        CWaerme w;
        w.m_QForm.SetValue(1);
        w.m_L1.SetValue(0.25);
        w.m_L2.SetValue(0.25);
        std::ofstream(ini) << "[WRZ]\nKey=K\nDhw=0.15\nLW1=0.2\nLW2=0.3\nQForm=" << c.form << "\n";
        ASSERT_TRUE(CDlgMirel::TakeTransfer(w, CString(ini.string()), "K")) << c.form;
        EXPECT_EQ(w.m_QForm.GetValue(), c.shape) << c.form;
        EXPECT_DOUBLE_EQ(w.m_L1.GetValue(), c.l1) << c.form;
        EXPECT_DOUBLE_EQ(w.m_L2.GetValue(), c.l2) << c.form;
    }
    // missing keys give their defaults; another request's file takes nothing over
    std::ofstream(ini) << "[WRZ]\nKey=K\n";
    CWaerme w;
    ASSERT_TRUE(CDlgMirel::TakeTransfer(w, CString(ini.string()), "K"));
    EXPECT_EQ(w.m_Brst.GetValue(), FindFuelIndex(11));
    EXPECT_EQ(w.m_QForm.GetValue(), 0);
    CWaerme other;
    other.m_Hersteller.SetValue("bleibt");
    EXPECT_FALSE(CDlgMirel::TakeTransfer(other, CString(ini.string()), "ORV000001A1"));
    EXPECT_EQ(other.m_Hersteller.GetValue(), "bleibt");
}

TEST(CDlgMirel, RequestKeyKeepsTheAppliancePart) {
    const CString first = CDlgMirel::MakeRequestKey("", 1);
    ASSERT_EQ(first.str().size(), 11u);
    EXPECT_EQ(first.Left(3), "ORV");
    EXPECT_EQ(first.Right(2), "A1");
    const CString third = CDlgMirel::MakeRequestKey(first, 3);
    EXPECT_EQ(third.Left(10), first.Left(10));
    EXPECT_EQ(third.Right(1), "3");
    EXPECT_NE(CDlgMirel::MakeRequestKey("", 1).Left(10), CString())
        << "a new appliance gets a key of its own";
}

TEST(CDlgMirel, ExchangeLendsTheTextAndTakesTheChosenAppliance) {
    MirelTest t;
    t.InstallPartner();
    t.Transfer("[WRZ]\nKey=@KEY@\nHersteller=Ofenbau\nTyp=Kachel 7\nQn=7.5\nPw=12\n");
    QWidget parent;
    ASSERT_TRUE(CDlgMirel::ExchangeAppliance(t.w, &parent));
    const std::string key = t.w.m_ZusatzText.str();
    EXPECT_EQ(ReadText(t.Folder() / "args.txt"), "Orvalin|" + key)
        << "the program ran in the exchange folder";
    EXPECT_FALSE(fs::exists(t.Folder() / "seen.mtp")) << "an empty exchange text writes no file";
    EXPECT_FALSE(fs::exists(t.Folder() / "orvalin.mtp")) << "the file left behind is deleted";
    EXPECT_EQ(t.w.m_ZusatzText2, CString("Daten zu " + key)) << "read up to its first zero byte";
    EXPECT_EQ(t.w.m_ZusatzNr, 1);
    EXPECT_TRUE(fs::exists(t.Folder() / "vrq_allgemein.ini")) << "the project data for the program";
    EXPECT_EQ(t.w.m_Hersteller.GetValue(), "Ofenbau");
    EXPECT_EQ(t.w.m_Pwo.GetValue(), -12.0);

    // the second call lends the text back and keeps the key
    ASSERT_TRUE(CDlgMirel::ExchangeAppliance(t.w, &parent));
    EXPECT_EQ(ReadText(t.Folder() / "seen.mtp"), "Daten zu " + key);
    EXPECT_EQ(t.w.m_ZusatzText.str(), key);

    // another key in the transfer file: the exchange data are kept, nothing else changes
    t.Transfer("[WRZ]\nKey=ANDERER\nHersteller=Fremd\n");
    EXPECT_FALSE(CDlgMirel::ExchangeAppliance(t.w, &parent));
    EXPECT_EQ(t.w.m_Hersteller.GetValue(), "Ofenbau");
    EXPECT_EQ(t.w.m_ZusatzText2, CString("Daten zu " + key));
}

TEST(CDlgMirel, AMissingProgramIsReportedAndChangesNothing) {
    MirelTest t;
    t.w.m_ZusatzText = "ORV00ABCDA1";
    t.w.m_ZusatzText2 = "alt";
    QWidget parent;
    EXPECT_FALSE(CDlgMirel::ExchangeAppliance(t.w, &parent));
    ASSERT_EQ(t.env.Messages().size(), 1u);
    EXPECT_EQ(t.env.Messages()[0].Find("Fehler beim ausführen von ;\n"), 0);
    EXPECT_NE(t.env.Messages()[0].Find("mirtool5.exe Orvalin ORV00ABCDA1"), -1);
    EXPECT_EQ(t.w.m_ZusatzText2, "alt");
    EXPECT_EQ(t.w.m_Hersteller.GetValue(), "Vorher");
    EXPECT_FALSE(fs::exists(t.Folder() / "orvalin.mtp")) << "the lent text does not stay behind";
}

// A partner program that crashes or is killed leaves a half-written exchange text and maybe a
// transfer file: the appliance keeps everything, and the user is told.
TEST(CDlgMirel, AProgramThatEndedAbnormallyChangesNothing) {
    MirelTest t;
    const fs::path program = fs::path(GetProgramFolder().str()) / "mirtool5.exe";
    std::ofstream(program) << "#!/bin/sh\n"
                              "printf 'halb' > orvalin.mtp\n"
                              "printf '[WRZ]\\nKey=%s\\nHersteller=Absturz\\n' \"$2\" > vrq_transfer.ini\n"
                              "kill -9 $$\n";
    ::chmod(program.c_str(), 0755);
    t.w.m_ZusatzText = "ORV00ABCDA1";
    t.w.m_ZusatzText2 = "alt";
    QWidget parent;
    EXPECT_FALSE(CDlgMirel::ExchangeAppliance(t.w, &parent));
    EXPECT_EQ(t.w.m_ZusatzText2, "alt");
    EXPECT_EQ(t.w.m_ZusatzText, "ORV00ABCDA1");
    EXPECT_EQ(t.w.m_Hersteller.GetValue(), "Vorher");
    ASSERT_EQ(t.env.Messages().size(), 1u);
    EXPECT_NE(t.env.Messages()[0].Find("nicht ordnungsgemäß beendet"), -1);
    EXPECT_NE(t.env.Messages()[0].Find("mirtool5.exe"), -1);
    EXPECT_FALSE(fs::exists(t.Folder() / "orvalin.mtp"));
}

// A run that ends with an error code failed, whatever it left behind: the appliance and its
// exchange text stay as they were, and the user is told.
TEST(CDlgMirel, AProgramThatEndedWithAnErrorCodeChangesNothing) {
    MirelTest t;
    const fs::path program = fs::path(GetProgramFolder().str()) / "mirtool5.exe";
    std::ofstream(program)
        << "#!/bin/sh\n"
           "printf 'neu' > orvalin.mtp\n"
           "printf '[WRZ]\\nKey=%s\\nHersteller=Fehler\\nQn=3\\n' \"$2\" > vrq_transfer.ini\n"
           "exit 3\n";
    ::chmod(program.c_str(), 0755);
    t.w.m_ZusatzText = "ORV00ABCDA1";
    t.w.m_ZusatzText2 = "alt";
    QWidget parent;
    EXPECT_FALSE(CDlgMirel::ExchangeAppliance(t.w, &parent));
    EXPECT_EQ(t.w.m_Hersteller.GetValue(), "Vorher");
    EXPECT_EQ(t.w.m_Qn.GetValue(), 5.0);
    EXPECT_EQ(t.w.m_ZusatzText2, "alt");
    ASSERT_EQ(t.env.Messages().size(), 1u);
    EXPECT_NE(t.env.Messages()[0].Find("Fehlercode 3"), -1);
    EXPECT_NE(t.env.Messages()[0].Find("nichts übernommen"), -1);
}

// While the program runs, what the user types or clicks is thrown away, Escape on the wait
// window included: nothing is carried out afterwards, the wait lasts until the program ends,
// and its answer is taken.
TEST(CDlgMirel, InputWhileTheProgramRunsIsDiscarded) {
    MirelTest t;
    t.InstallPartner();
    // the stand-in takes its time before it answers
    const fs::path program = fs::path(GetProgramFolder().str()) / "mirtool5.exe";
    std::string script = ReadText(program);
    script.replace(script.find("\n") + 1, 0, "sleep 1.5\n");
    std::ofstream(program) << script;
    t.Transfer("[WRZ]\nKey=@KEY@\nHersteller=Ofenbau\nQn=7.5\n");
    QWidget parent;
    auto *button = new QPushButton("Zaehler", &parent);
    int pressed = 0;
    QObject::connect(button, &QPushButton::clicked, [&pressed] { ++pressed; });
    parent.show();
    Pump();
    bool waitShownAfterEscape = false, handledWhileRunning = false, returned = false;
    QTimer::singleShot(300, [&] {
        if (QWidget *wait = QApplication::activeModalWidget())
            QTest::keyClick(wait, Qt::Key_Escape);
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::keyClick(button, Qt::Key_Space);
    });
    QTimer::singleShot(700, [&] {
        QWidget *wait = QApplication::activeModalWidget();
        waitShownAfterEscape = wait && wait->isVisible();
        // the windows' events are still handled (they stay painted)
        handledWhileRunning = !returned;
    });
    EXPECT_TRUE(CDlgMirel::ExchangeAppliance(t.w, &parent));
    returned = true;
    Pump();
    EXPECT_EQ(pressed, 0) << "a click made while the program ran was carried out";
    EXPECT_TRUE(waitShownAfterEscape) << "Escape ended the wait before the program did";
    EXPECT_TRUE(handledWhileRunning);
    EXPECT_EQ(t.w.m_Hersteller.GetValue(), "Ofenbau");
}

// The transfer file of an earlier run (same key) must not overwrite what the user typed
// since, when the program is cancelled and writes no answer.
TEST(CDlgMirel, ATransferFileOfAnEarlierRunIsNotTakenAgain) {
    MirelTest t;
    t.InstallPartner();
    t.Transfer("[WRZ]\nKey=@KEY@\nHersteller=Ofenbau\nQn=7.5\n");
    QWidget parent;
    ASSERT_TRUE(CDlgMirel::ExchangeAppliance(t.w, &parent));
    ASSERT_EQ(t.w.m_Hersteller.GetValue(), "Ofenbau");
    ASSERT_TRUE(fs::exists(t.Folder() / "vrq_transfer.ini"));
    // the user edits by hand; the next run is cancelled and answers nothing
    t.w.m_Hersteller.SetValue("Von Hand");
    fs::remove(t.Folder() / "transfer.in");
    EXPECT_FALSE(CDlgMirel::ExchangeAppliance(t.w, &parent));
    EXPECT_EQ(t.w.m_Hersteller.GetValue(), "Von Hand");
    EXPECT_FALSE(fs::exists(t.Folder() / "vrq_transfer.ini"));
}

// The program's exchange text is 8-bit Windows text: every byte of it is lent back as it came,
// also after the project was saved and opened again.
TEST(CDlgMirel, TheExchangeTextKeepsEveryByteAcrossSaveAndReopen) {
    MirelTest t;
    // the partner leaves bytes above 127 that are no UTF-8 (umlauts, the euro sign, bytes the
    // code page leaves undefined)
    const std::string text = "Stra\xDF"
                             "e \xE4\xF6\xFC \x80 \x81\x8D\xFF Ende";
    std::ofstream(fs::path(GetProgramFolder().str()) / "answer.mtp", std::ios::binary) << text;
    const fs::path program = fs::path(GetProgramFolder().str()) / "mirtool5.exe";
    std::ofstream(program) << "#!/bin/sh\n"
                              "if [ -f orvalin.mtp ]; then cat orvalin.mtp > seen.mtp; fi\n"
                              "cp \""
                           << GetProgramFolder().str() << "/answer.mtp\" orvalin.mtp\n";
    ::chmod(program.c_str(), 0755);
    QWidget parent;
    CDlgMirel::ExchangeAppliance(t.w, &parent);
    ASSERT_FALSE(t.w.m_ZusatzText2.IsEmpty());
    // saved and read again, as a project stores the appliance
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        t.w.Serialize(ar);
        ar.Flush();
    }
    CMemFile in(file.Detach());
    CArchive ar(&in, CArchive::load);
    CWaerme reopened;
    reopened.SetAufBauE(&t.doc.AufBauE());
    reopened.Serialize(ar);
    CDlgMirel::ExchangeAppliance(reopened, &parent);
    EXPECT_EQ(ReadText(t.Folder() / "seen.mtp"), text);
}
