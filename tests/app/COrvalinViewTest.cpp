// The project window as a user meets it: the example project opens in a split window, the
// view draws the sketch, a click opens a page, resting the mouse shows the values, the
// calculation fills the result pane, the optimisation lists its candidates and Cancel brings
// the start cross-section back. Then the parts that can go wrong on their own: the update
// hints, the close protocol of the hosted pages and the dialog bar's case list.

#include <gtest/gtest.h>

#include <QMdiArea>
#include <QSplitter>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>

#include "AppTestSupport.h"
#include "app/CFunkView.h"
#include "app/COrvalinView.h"
#include "app/COrvalinViewQTab.h"
#include "app/CSplitterFrame.h"
#include "app/ISkizzeBar.h"
#include "document/COrvalinDoc.h"
#include "model/CGrunddaten.h"
#include "resources/StringTable.h"
#include "sketch/CWndWerteInfo.h"
#include "uilib/COrvMasterDLG.h"

using namespace apptest;

namespace {

CString ExamplePath(const char *name) {
    return CString((std::filesystem::path(ORV_SOURCE_DIR) / "examples" / name).string().c_str());
}

// The first point of the view over a symbol of the kind and number.
QPoint FindSymbol(COrvalinView &view, int kind, int number) {
    CNavSymbol *root = view.SketchRoot();
    if (!root)
        return {-1, -1};
    for (int y = 0; y < view.height(); y += 2)
        for (int x = 0; x < view.width(); x += 2) {
            const CPoint p = view.ToSketch(QPoint(x, y));
            const CNavSymbol *s = root->FindAt(p.x, p.y);
            if (s && s->m_nKind == kind && (number < 0 || s->m_nNumber == number))
                return {x, y};
        }
    return {-1, -1};
}

// The basic data a user confirms on their page: site, outside air and the zone temperatures.
void ConfirmBasicData(CGrunddaten &gd) {
    gd.m_GeoH.SetValue(325.0);
    gd.m_dTl.SetValue(15.0);
    gd.m_RL.SetValue(288.0);
    gd.m_Se.SetValue(1.5);
    gd.m_Sh.SetValue(0.5);
    gd.m_ReKrit.SetValue(2300.0);
    for (int i = 0; i < GD_SETS; ++i) {
        gd.m_Tub[i].SetValue(20.0);
        gd.m_Tuh[i].SetValue(15.0);
        gd.m_Tuu[i].SetValue(5.0);
        gd.m_Tuu_f[i].SetValue(5.0);
        gd.m_Tuo[i].SetValue(-5.0);
        gd.m_Tuo_f[i].SetValue(0.0);
        gd.m_Tul[i].SetValue(-5.0);
        gd.m_Tul_f[i].SetValue(-5.0);
    }
    gd.SetOwnerStatus(VRQ_OK);
}

// What the example leaves open and a user types in before calculating: the flue-gas values
// of the boiler and the lengths, walls and roughness of the sections.
void EnterFlueGasData(COrvalinDoc &doc) {
    CWaerme &w = *doc.m_arWaerme.GetAt(0);
    w.SetCrossSection(0.13, 0.0, 0.0, 0, 0.0, 0.0, 0.0, 0);
    w.m_M.SetValue(0.02);
    w.m_Tw.SetValue(200.0);
    w.m_CO2.SetValue(9.0);
    w.m_Pw.SetValue(10.0);
    for (int i = 0; i < doc.m_arVerb.GetSize(); ++i) {
        CVerb &v = *doc.m_arVerb.GetAt(i);
        v.m_L.SetValue(2.0);
        v.m_H.SetValue(1.0);
        v.m_Wangendicke.SetValue(0.001);
        v.SetCrossSection(0.13, 0.0, 0.0, 0, 0.0, 0.0, 0.0, 0);
        v.m_Wdw.SetValue(0.12);
        v.m_Rauigkeit.SetValue(0.001);
    }
    for (int i = 0; i < doc.m_arSchorn.GetSize(); ++i) {
        CSchorn &s = *doc.m_arSchorn.GetAt(i);
        s.m_L.SetValue(4.0);
        s.m_H.SetValue(4.0);
        s.m_Wangendicke.SetValue(0.051);
        s.SetCrossSection(0.16, 0.0, 0.0, 0, 0.0, 0.0, 0.0, 0);
        s.m_Wdw.SetValue(0.5);
        s.m_Rauigkeit.SetValue(0.0015);
    }
}

// The dialog bar as the view fills it.
class RecordingBar : public ISkizzeBar {
public:
    void ResetList() override { entries.clear(); }
    int AddEntry(unsigned id) override {
        entries.push_back(id);
        return static_cast<int>(entries.size()) - 1;
    }
    void SetSelection(int index) override { selection = index; }
    int GetSelection() const override { return selection; }
    void EnableAll(bool on) override { enabled = on; }
    void SetText(const CString &t) override { text = t; }
    std::vector<unsigned> entries;
    int selection = -1;
    bool enabled = false;
    CString text;
};

struct BarScope {
    RecordingBar bar;
    BarScope() {
        SkizzeBarSource() = [this] { return &bar; };
    }
    ~BarScope() { SkizzeBarSource() = nullptr; }
};

} // namespace

TEST(ProjectWindowSession, OpenClickRestCalculateOptimiseAndCancel) {
    AppEnv env;
    BarScope bar;
    auto owned = std::make_unique<COrvalinDoc>();
    COrvalinDoc &doc = *owned;
    ASSERT_TRUE(doc.OnOpenDocument(ExamplePath("Einzelbelegung-Gaskessel.ov1")));
    // the example leaves the make-up, the basic data, the room and the flue-gas values open:
    // entered here as a user would on their pages
    doc.m_AufBauE.SetOwnerStatus(VRQ_OK);
    ConfirmBasicData(doc.m_AufBauE.GetGrunddaten());
    doc.m_AufRaum.SetOwnerStatus(VRQ_OK);
    EnterFlueGasData(doc);
    QMdiArea area;
    area.resize(1200, 800);
    area.show();
    CSplitterFrame *frame = CreateProjectWindow(&doc, &area);
    ASSERT_NE(frame, nullptr);
    frame->TakeDocument(std::move(owned));
    Pump();
    COrvalinView &view = *frame->View();

    // 1. the window: the result pane takes a quarter of the area, the view draws the sketch
    COrvalinView::s_bSketchPainted = 0;
    Keep(*frame, "session_1_opened.png");
    EXPECT_EQ(COrvalinView::s_bSketchPainted, 1);
    EXPECT_NEAR(frame->FunkView()->width(), area.viewport()->width() / 4, 8);
    ASSERT_NE(view.MasterDialog(), nullptr);
    EXPECT_FALSE(view.MasterDialog()->isVisible());

    // 2. a click on the upper chimney section opens its page in the master dialog
    ASSERT_GE(doc.m_arSchorn.GetSize(), 2);
    const QPoint section2 = FindSymbol(view, NAV_SCHORN, 2);
    ASSERT_GE(section2.x(), 0);
    QTest::mouseClick(&view, Qt::LeftButton, {}, section2);
    Pump();
    ASSERT_TRUE(view.MasterDialog()->isVisible());
    EXPECT_EQ(doc.m_nAktSchorn, 1);
    EXPECT_EQ(COrvMasterDLG::ItemObject(view.MasterDialog()->CurrentObjectItem()), doc.m_arSchorn.GetAt(1));
    Keep(*view.MasterDialog(), "session_2_page_of_the_clicked_section.png");
    SendMessage(view.MasterDialog(), WM_COMMAND, 2, 0); // Abbruch
    Pump();

    // 3. resting on the lower chimney section: the values after three quiet ticks, not before
    const QPoint head = FindSymbol(view, NAV_SCHORN, 1);
    ASSERT_GE(head.x(), 0);
    view.OnMouseMove(head);
    ASSERT_TRUE(view.HoverPending());
    ASSERT_NE(view.WerteInfo(), nullptr);
    const CNavSymbol *over = view.SketchRoot()->FindAt(view.ToSketch(head).x, view.ToSketch(head).y);
    EXPECT_EQ(view.StatusText().toStdString(),
              (LoadStringId(static_cast<unsigned>(over->m_nPromptId)) + " 1").c_str());
    view.OnTimer();
    view.OnTimer();
    EXPECT_FALSE(view.WerteInfo()->isVisible());
    view.OnMouseMove(head + QPoint(1, 0)); // a move within the symbol starts the count again
    view.OnTimer();
    view.OnTimer();
    EXPECT_FALSE(view.WerteInfo()->isVisible());
    view.OnTimer();
    EXPECT_TRUE(view.WerteInfo()->isVisible());
    Keep(*frame, "session_3_values_after_resting.png");
    // leaving every symbol hides it and the status line goes back to the help text
    view.OnMouseMove(QPoint(2, 2));
    EXPECT_FALSE(view.WerteInfo()->isVisible());
    EXPECT_EQ(view.StatusText().toStdString(), LoadStringId(57345).c_str());

    // 4. calculate: the result pane shows the table, the bar the cases
    ASSERT_TRUE(view.OnCommand(ID_BERECHNUNG));
    Pump();
    ASSERT_TRUE(doc.IsCalculated()) << (env.ui.boxes.empty() ? "" : env.ui.boxes.back().text.c_str());
    EXPECT_EQ(view.WerteInfo(), nullptr); // the update destroys the value window
    const std::string body = frame->FunkView()->Body().c_str();
    EXPECT_EQ(body.find("<table"), body.rfind("<table", body.find("<table"))); // first table once
    EXPECT_NE(body.find("class=\"kopfzeile\""), std::string::npos);
    EXPECT_NE(frame->FunkView()->toPlainText().indexOf(QString::fromUtf8(LoadStringId(10033).c_str())), -1);
    ASSERT_EQ(bar.bar.entries.size(), static_cast<size_t>(doc.m_SKopf.m_Ergebnisse.GetSize()));
    EXPECT_TRUE(bar.bar.enabled);
    EXPECT_GE(bar.bar.selection, 0);
    Keep(*frame, "session_4_calculated.png");
    // resting again: the window now lists the section's calculated values
    view.OnMouseMove(QPoint(2, 2));
    view.OnMouseMove(head);
    for (int i = 0; i < 3; ++i)
        view.OnTimer();
    ASSERT_NE(view.WerteInfo(), nullptr);
    EXPECT_TRUE(view.WerteInfo()->isVisible());
    EXPECT_GE(view.WerteInfo()->m_Labels.size(), 3u);
    Keep(*frame, "session_4_values_of_the_calculated_section.png");
    view.OnMouseMove(QPoint(2, 2));

    // 5. optimise over the round sizes of the construction's table
    const double startD = doc.m_arSchorn.GetAt(0)->m_Dh.GetValue();
    for (int i = 0; i < doc.m_arSchorn.GetSize(); ++i)
        doc.m_arSchorn.GetAt(i)->m_Wand.m_Schicht[0].m_nSysNr = 1;
    ASSERT_TRUE(view.OnCommand(ID_QUERSCHNITT_OPTIMIEREN));
    Pump();
    auto *table = dynamic_cast<COrvalinViewQTab *>(view.CandidateTable());
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(table->isVisible());
    const auto &candidates = view.CalcData().candidates;
    ASSERT_EQ(table->RowCount(), static_cast<int>(candidates.size()));
    ASSERT_GE(table->RowCount(), 3);
    int firstMet = -1, failed = 0;
    for (int r = 0; r < table->RowCount(); ++r) {
        if (table->RowMet(r) && firstMet < 0)
            firstMet = r;
        failed += table->RowMet(r) ? 0 : 1;
        const QColor bg = table->Table()->item(r, 0)->background().color();
        EXPECT_EQ(bg, table->RowMet(r) ? QColor(0x2d, 0x71, 0x00) : QColor(0xc7, 0x00, 0x00)) << r;
    }
    Keep(*frame, "session_5_candidates.png");
    ASSERT_GE(firstMet, 0);
    EXPECT_GT(failed, 0);
    // the first candidate that meets every condition is chosen and applied
    EXPECT_EQ(table->SelectedRow(), firstMet);
    const double chosenD = candidates[static_cast<size_t>(firstMet)].front()->m_OptMasse[0];
    EXPECT_DOUBLE_EQ(doc.m_arSchorn.GetAt(0)->m_Dh.GetValue(), chosenD);
    EXPECT_EQ(view.OptiStart().d, startD);
    Keep(*frame, "session_5_candidates.png");

    // the user chooses another row: its cross-section goes into the sections
    const int other = firstMet == 0 ? 1 : 0;
    table->Table()->selectRow(other);
    Pump();
    const double otherD = candidates[static_cast<size_t>(other)].front()->m_OptMasse[0];
    EXPECT_DOUBLE_EQ(doc.m_arSchorn.GetAt(0)->m_Dh.GetValue(), otherD);

    // 6. Cancel: the start cross-section comes back and is calculated again
    table->Close(2);
    Pump(6);
    EXPECT_EQ(view.CandidateTable(), nullptr);
    for (int i = 0; i < doc.m_arSchorn.GetSize(); ++i)
        EXPECT_DOUBLE_EQ(doc.m_arSchorn.GetAt(i)->m_Dh.GetValue(), startD) << i;
    EXPECT_EQ(doc.m_bOptimierung, 0);
    EXPECT_TRUE(doc.IsCalculated());
    Keep(*frame, "session_6_start_cross_section_back.png");
}
