// The document's questions answered by the program's windows: the notice with its "do not
// show again" box, the legend and the start cross-section of an optimisation.

#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "app/CQtDocumentDialogs.h"
#include "components/CVerb.h"
#include "document/COrvalinDoc.h"
#include "document/IDocumentDialogs.h"
#include "model/CAufBauE.h"
#include "pages/CDlgSplittRohr.h"
#include "platform/qt/MessageRouter.h"
#include "resources/StringTable.h"
#include "results/CDlgLegende.h"
#include "results/CDlgOptiQuerschnitt.h"
#include "settings/COrvalinApp.h"
#include "support/QtTestApp.h"
#include "support/TestSupport.h"

namespace {

// Runs action on the next modal window once it is shown.
void OnNextModal(std::function<void(QWidget *)> action) {
    // A dialog call blocks in its own event loop, so the action has to be queued before the call;
    // the zero timer then fires inside that loop, with the window already up. The lambda holds its
    // own copy of action, which therefore outlives this function. What the action captured by
    // reference must still exist when the timer fires.
    QTimer::singleShot(0, [action] {
        QWidget *w = QApplication::activeModalWidget();
        // ASSERT_NE returns from this lambda only, not from the test that queued it, so the tests
        // also check a flag of their own after the dialog call.
        ASSERT_NE(w, nullptr) << "no modal window";
        action(w);
    });
}

} // namespace

// Runs the notice twice on one settings file: ticked and accepted first, then unticked and
// rejected, so the stored value must follow the box whichever way the window is closed.
TEST(CQtDocumentDialogs, NoticeBoxIsWrittenToTheSettingsAtOnce) {
    orvtest::EnsureQtApp();
    orvtest::TempDir dir;
    // Declared after dir and so destroyed before it, since the ini path lies inside dir.
    orvtest::ScopedSettings settings(dir.file("orvalin.ini"));
    CQtDocumentDialogs dialogs;
    bool shown = false;
    OnNextModal([&](QWidget *w) {
        shown = w->objectName() == "DlgInfoMuendung";
        auto *box = w->findChild<QCheckBox *>("1705");
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(box->isChecked());
        box->setChecked(true);
        // written before the notice is closed
        EXPECT_EQ(theApp.GetProfileInt("GLOBAL", "LASInfo", 0), 1);
        static_cast<QDialog *>(w)->accept();
    });
    dialogs.ShowNotice(10884, 10885, "GLOBAL", "LASInfo");
    EXPECT_TRUE(shown);
    EXPECT_EQ(theApp.GetProfileInt("GLOBAL", "LASInfo", 0), 1);

    // shown again, the box is ticked; unticking it is stored as well
    OnNextModal([&](QWidget *w) {
        auto *box = w->findChild<QCheckBox *>("1705");
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isChecked());
        box->setChecked(false);
        static_cast<QDialog *>(w)->reject();
    });
    dialogs.ShowNotice(10884, 10885, "GLOBAL", "LASInfo");
    // The default is 1 here and 0 above, the opposite of the expected value each time, so a
    // missing entry cannot pass for a stored one.
    EXPECT_EQ(theApp.GetProfileInt("GLOBAL", "LASInfo", 1), 0);
}

TEST(CQtDocumentDialogs, LegendAndStartCrossSectionUseTheResultWindows) {
    orvtest::EnsureQtApp();
    orvtest::TempDir dir;
    orvtest::ScopedSettings settings(dir.file("orvalin.ini"));
    CQtDocumentDialogs dialogs;
    bool legend = false;
    OnNextModal([&](QWidget *w) {
        // Only the outcome of the cast is kept, so a window of another type is still closed and
        // the test fails afterwards instead of hanging.
        legend = dynamic_cast<CDlgLegende *>(w) != nullptr;
        w->close();
    });
    dialogs.ShowLegend("+ : erfüllt");
    EXPECT_TRUE(legend);

    bool start = false;
    OnNextModal([&](QWidget *w) {
        start = dynamic_cast<CDlgOptiQuerschnitt *>(w) != nullptr;
        static_cast<QDialog *>(w)->reject();
    });
    double d = 0.0, w1 = 0.0, w2 = 0.0;
    const bool chosen = dialogs.ChooseOptiQuerschnitt(0.0314159, 0, 0, d, w1, w2);
    EXPECT_TRUE(start);
    EXPECT_FALSE(chosen) << "cancelled: the run keeps its own start";
}

TEST(CQtDocumentDialogs, TheYPieceSplitIsTheRealSplitDialog) {
    orvtest::EnsureQtApp();
    orvtest::TempDir dir;
    orvtest::ScopedSettings settings(dir.file("orvalin.ini"));
    CQtDocumentDialogs dialogs;
    // The two parts add up to the totals: 5 + 5 = 10 for the length and 3 + 3 = 6 for the height.
    // The checks after the dialog rely on these sums.
    CSplitRequest request;
    request.mode = 1;
    request.place = 1;
    request.sumL = 10.0;
    request.sumH = 6.0;
    request.l1 = 5.0;
    request.h1 = 3.0;
    request.l2 = 5.0;
    request.h2 = 3.0;
    request.shape = 0;
    request.d = 0.2;
    request.zeta1.Eintrag(1).m_nTyp = ZT_FREI;
    request.zeta1.Eintrag(1).m_Text.SetValue("Bogen");
    request.zeta1.Eintrag(1).m_Anzahl.SetValue(2);
    request.zeta1.Eintrag(1).m_Zeta.SetValue(0.8);
    bool shown = false;
    OnNextModal([&](QWidget *w) {
        auto *dlg = dynamic_cast<orvui::CDlgSplittRohr *>(w);
        ASSERT_NE(dlg, nullptr);
        shown = true;
        EXPECT_EQ(dlg->windowTitle(), QString::fromUtf8("Lage Hosenstück"));
        EXPECT_EQ(dlg->m_nHelpContext, 203u);
        EXPECT_EQ(dlg->GetData().m_nModus, 1);
        EXPECT_TRUE(dlg->GetData().m_bSchorn);
        EXPECT_EQ(dlg->PictureName(), "IDB_ROHR_SPLITT_4");
        // isVisible() is true only while the window itself is shown, so this has to be checked
        // from inside the modal loop.
        EXPECT_TRUE(GetDlgItem(dlg, 1216)->isVisible()) << "the Y-piece asks for the cross-section";
        // one bend moves after the split, l1 becomes 4 (typed, not left)
        dlg->List(true)->setCurrentRow(0);
        // Moves one piece of the selected row: the count of 2 becomes 1 in zeta1 and 1 in zeta2.
        static_cast<QPushButton *>(GetDlgItem(dlg, 1474))->click();
        auto *l1 = static_cast<QLineEdit *>(GetDlgItem(dlg, 1218));
        l1->setText("4");
        // setText() clears the modified flag and does not emit editingFinished, so the flag is set
        // by hand to look like typing.
        l1->setModified(true);
        static_cast<QPushButton *>(GetDlgItem(dlg, 1))->click();
    });
    ASSERT_TRUE(dialogs.ChooseSplit(request));
    EXPECT_TRUE(shown);
    EXPECT_DOUBLE_EQ(request.l1, 4.0);
    // Follows from the total: 10 - 4 = 6.
    EXPECT_DOUBLE_EQ(request.l2, 6.0);
    EXPECT_DOUBLE_EQ(request.h1 + request.h2, 6.0);
    EXPECT_EQ(request.zeta1.Eintrag(1).m_Anzahl.GetValue(), 1);
    EXPECT_EQ(request.zeta2.Eintrag(1).m_Anzahl.GetValue(), 1);
    EXPECT_DOUBLE_EQ(request.d, 0.2);

    // cancelled: nothing is handed back
    OnNextModal([&](QWidget *w) { static_cast<QPushButton *>(GetDlgItem(w, 2))->click(); });
    EXPECT_FALSE(dialogs.ChooseSplit(request));
}

TEST(CQtDocumentDialogs, TheJoinQuestionAnswersYesAndNo) {
    orvtest::EnsureQtApp();
    orvtest::TempDir dir;
    orvtest::ScopedSettings settings(dir.file("orvalin.ini"));
    CQtDocumentDialogs dialogs;
    // Button 1 must give true and button 2 false.
    for (int button : {1, 2}) {
        OnNextModal([&](QWidget *w) {
            auto *dlg = dynamic_cast<orvui::CDlgZusammRohr *>(w);
            ASSERT_NE(dlg, nullptr);
            EXPECT_EQ(dlg->m_strFrage, LoadStringId(10601));
            static_cast<QPushButton *>(GetDlgItem(dlg, button))->click();
        });
        EXPECT_EQ(dialogs.AskMergeRohr(2, 1), button == 1);
    }
}

TEST(CQtDocumentDialogs, YesJoinsTheTwoSectionsOfARemovedDevice) {
    orvtest::EnsureQtApp();
    orvtest::TempDir dir;
    orvtest::ScopedSettings settings(dir.file("orvalin.ini"));
    CQtDocumentDialogs dialogs;
    // The document reaches its questions through this global pointer. It refers to a local object,
    // so it is reset to null once the change has been applied.
    SetDocumentDialogs(&dialogs);
    COrvalinDoc doc;
    doc.AufBauE().m_Nebenluft.SetValue(1);
    doc.AufBauE().m_NebenluftOrt.SetValue(1);
    doc.AufBauE().m_AbsVerb.SetValue(0);
    doc.BuildSingleStructure();
    ASSERT_EQ(doc.Verb().GetSize(), 2);
    const char *names[2] = {"Bogen", "Knie"};
    for (int i = 0; i < 2; ++i) {
        CVerb *v = doc.Verb().GetAt(i);
        // The sections get lengths 1.0 and 2.0 and heights 0.5 and 1.5, so the joined one must
        // come to 3.0 and 2.0; unequal values show that both were added.
        v->m_L.SetValue(1.0 + i);
        v->m_H.SetValue(0.5 + i);
        v->m_Zeta.ClearAll();
        v->m_Zeta.Eintrag(1).m_nTyp = ZT_FREI;
        v->m_Zeta.Eintrag(1).m_Text.SetValue(names[i]);
        v->m_Zeta.Eintrag(1).m_Anzahl.SetValue(1);
        v->m_Zeta.Eintrag(1).m_Zeta.SetValue(0.5);
    }
    CAufBauE edited;
    // Starting from a copy leaves m_Nebenluft as the only difference between the old and the new
    // structure.
    edited.CopyFrom(doc.AufBauE());
    edited.m_Nebenluft.SetValue(0);
    bool asked = false;
    OnNextModal([&](QWidget *w) {
        auto *dlg = dynamic_cast<orvui::CDlgZusammRohr *>(w);
        ASSERT_NE(dlg, nullptr);
        asked = true;
        EXPECT_EQ(dlg->m_nModus, 0);
        EXPECT_EQ(dlg->m_bSchorn, 0);
        EXPECT_EQ(dlg->m_strFrage, LoadStringId(10368));
        static_cast<QPushButton *>(GetDlgItem(dlg, 1))->click();
    });
    doc.ApplyAufbauChange(&edited, 1, 1);
    SetDocumentDialogs(nullptr);
    EXPECT_TRUE(asked);
    ASSERT_EQ(doc.Verb().GetSize(), 1);
    CVerb *v = doc.Verb().GetAt(0);
    EXPECT_DOUBLE_EQ(v->m_L.GetValue(), 3.0);
    EXPECT_DOUBLE_EQ(v->m_H.GetValue(), 2.0);
    std::vector<CString> fittings;
    // Looks through the free entries for those with a count above zero and sorts the names, so the
    // test does not depend on which slot each fitting lands in.
    for (int i = 0; i < CZeta::kFreieEintraege; ++i)
        if (v->m_Zeta.Eintrag(i).m_Anzahl.GetValue() > 0)
            fittings.push_back(v->m_Zeta.Eintrag(i).m_Text.GetValue());
    std::sort(fittings.begin(), fittings.end());
    EXPECT_EQ(fittings, (std::vector<CString>{"Bogen", "Knie"})) << "the fittings of both sections";
}
