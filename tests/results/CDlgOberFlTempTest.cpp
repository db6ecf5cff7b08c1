// The surface-temperature page: the section list, the section's data taken into the check,
// the determination with its diagram, the layer rows (no material, F6 on the value, a name
// with a tab), the close message, the document's take-over, and pictures of the page for
// the example projects.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <filesystem>

#include "../components/RohrTestSupport.h"
#include "../document/DocumentTestSupport.h"
#include "calc/CInputCheck.h"
#include "calc/CSingleCalculation.h"
#include "components/CNebenLuft.h"
#include "components/CSKopf.h"
#include "diagrams/CWndDiagOberFLTemo.h"
#include "document/COrvalinDoc.h"
#include "model/CAufBauE.h"
#include "model/CalcContext.h"
#include "platform/qt/MessageRouter.h"
#include "platform/qt/WindowText.h"
#include "results/CDlgDiagOberFlTemp.h"
#include "results/CDlgOberFlTemp.h"
#include "support/QtTestApp.h"
#include "support/ShippedData.h"
#include "uilib/CMyComboBox.h"
#include "uilib/CParsedEdit.h"
#include "uilib/VrqMessages.h"
#include "values/CBrstTable.h"
#include "values/CDatenbank.h"
#include "values/DbTestFolder.h"
#include "values/NumericFunctions.h"

using namespace orvtest;
namespace fs = std::filesystem;

namespace {

class QtEnvironment : public testing::Environment {
public:
    void SetUp() override { EnsureQtApp(); }
};
[[maybe_unused]] testing::Environment *const qtEnv = testing::AddGlobalTestEnvironment(new QtEnvironment);

// The host view: it records the close messages.
class FakeHost : public QWidget, public CMsgTarget {
public:
    FakeHost() { resize(960, 560); }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_VRQDLGCLOSE)
            closes.push_back({static_cast<int>(wParam), static_cast<int>(lParam)});
        return 0;
    }
    std::vector<std::pair<int, int>> closes;
};

// An example project whose sections each hold the record of one full-load case at 200 °C.
struct Example {
    explicit Example(const char *file) {
        theDatenbank.OpenAll();
        EXPECT_TRUE(doc.OnOpenDocument((fs::path(ORV_SOURCE_DIR) / "examples" / file).c_str()));
        CCalcContextScope context{LF_VOLLLAST, -1};
        // what a calculation run derives first
        doc.AufBauE().GetGrunddaten().CalcAirPressure();
        auto run = [](CRohr &r) {
            // the stored project holds the diameter; the area and perimeter follow from it
            MakeRound(r, r.m_Dh.GetValue(), 0.05);
            const CAbgasZustand in = orvtest::InletState(200.0, r.m_A.GetValue());
            try {
                r.Calculate(&in, LF_VOLLLAST, -1, nullptr, 0);
            } catch (const CCalcExeption &x) {
                ADD_FAILURE() << "the example's section does not calculate: " << x.what();
            }
        };
        for (int k = 0; k < doc.Verb().GetSize(); ++k)
            run(*doc.Verb().GetAt(k));
        for (int k = 0; k < doc.Schorn().GetSize(); ++k)
            run(*doc.Schorn().GetAt(k));
    }
    ~Example() { theDatenbank.CloseAll(); }
    ShippedDataFolder folder;
    DocumentTestEnv env;
    ScopedFuels fuels{RohrTestFuel()};
    COrvalinDoc doc;
    COrvalinDoc::CScope scope{doc};
};

// An insulation layer of 4 cm mineral wool by hand (λ 0.04) and a wall of 24 cm (λ 0.8).
void HandLayers(COberflTemp &c) {
    const struct {
        int i;
        const char *name;
        double s, lambda;
    } layers[] = {{1, "Mineralwolle", 0.04, 0.04}, {3, "Mauerwerk", 0.24, 0.8}};
    for (const auto &l : layers) {
        SCHICHT &L = c.m_Wdw.m_Schicht[l.i];
        L.m_Name.SetValue(l.name);
        L.m_Dicke.SetValue(l.s);
        L.m_Wlz.SetValue(l.lambda);
        L.m_nWlzRechnen = 1;
        L.m_nTempAbh = 0;
        L.m_nTabelle = 0;
    }
}

// Pictures at the size of an ordinary screen (the page shrinks on small ones).
struct ScreenSize {
    ScreenSize() {
        orvui::COrvDialog::s_ScreenSize = [] { return QSize(1280, 1024); };
    }
    ~ScreenSize() { orvui::COrvDialog::s_ScreenSize = saved; }
    QSize (*saved)() = orvui::COrvDialog::s_ScreenSize;
};

QImage Keep(QWidget &w, const std::string &name) {
    QImage img = w.grab().toImage();
    img.save(QString::fromStdString((ArtifactDir() / (name + ".png")).string()));
    return img;
}

} // namespace

TEST(CDlgOberFlTemp, SectionListDetermineAndDiagram) {
    ScreenSize screen;
    Example e("Einzelbelegung-Gaskessel.ov1");
    HandLayers(e.doc.OberflTemp());
    FakeHost host;
    CDlgOberFlTemp *dlg = CDlgOberFlTemp::Open(e.doc, &host);
    CMyComboBox *sections = dlg->GetCombo(0);
    // connecting pieces first, then chimney sections, numbered from 1
    ASSERT_EQ(sections->count(), e.doc.Verb().GetSize() + e.doc.Schorn().GetSize());
    EXPECT_EQ(sections->itemText(0).toStdString(), "Verbindungsstück (1)");
    EXPECT_EQ(sections->itemText(e.doc.Verb().GetSize()).toStdString(), "Schornstein (1)");

    // the first chimney section
    sections->SetCurSel(e.doc.Verb().GetSize());
    dlg->OnSectionChanged();
    CSchorn &s = *e.doc.Schorn().GetAt(0);
    const COberflTemp &c = dlg->m_OberflTemp;
    EXPECT_EQ(c.m_nArt, 1);
    EXPECT_DOUBLE_EQ(c.m_dDi, s.m_Dh.GetValue());
    EXPECT_DOUBLE_EQ(c.m_dTu, s.m_Tu.GetValue());
    EXPECT_DOUBLE_EQ(c.m_dTe, 200.0);
    EXPECT_EQ(c.m_Wdw.m_Schicht[0].m_Name.GetValue(), "Schornstein (1)");
    EXPECT_TRUE(GetWindowText(GetDlgItem(dlg, 1218)).IsEmpty());
    EXPECT_TRUE(dlg->GetDiagramPage()->isHidden());
    // the document's sections are not touched
    EXPECT_NE(c.GetSection(), &s);

    SendMessage(dlg, WM_COMMAND, 1631, 0);
    EXPECT_EQ(GetWindowText(GetDlgItem(dlg, 1218)), CString::Formatted("%.1f", c.m_dTo));
    EXPECT_GT(c.m_dTo, c.m_dTu);
    EXPECT_LT(c.m_dTo, 200.0);
    // the wall resistances the check worked with: 0.04 / 0.04 and 0.24 / 0.8, and the
    // temperature between insulation and wall from them
    EXPECT_NEAR(c.m_dR23, 1.0, 1e-9);
    EXPECT_NEAR(c.m_dR45, 0.3, 1e-9);
    const double outer = 0.3 + 1.0 / c.m_dAlphaA;
    const double ts = c.m_dTu + (200.0 - c.m_dTu) * outer / (1.0 / c.m_dAlphaI + c.m_dR1 + 1.0 + outer);
    EXPECT_DOUBLE_EQ(c.m_dTo, RoundTo(ts, 1.0));
    ASSERT_FALSE(dlg->GetDiagramPage()->isHidden());
    const CWndDiagOberFLTemo *diag = dlg->GetDiagramPage()->GetDiagram();
    EXPECT_DOUBLE_EQ(diag->GetOberflTemp().m_dTo, c.m_dTo);

    // the diagram's curve rises with the entry temperature and passes the operating point
    CRecordingDC dc;
    const CRect rc(0, 0, 800, 800);
    const_cast<CWndDiagOberFLTemo *>(diag)->DrawCurves(&dc, &rc);
    std::vector<int> ys;
    bool blue = false;
    for (const std::string &call : dc.calls) {
        if (call.rfind("Pen(", 0) == 0)
            blue = call == "Pen(solid,3,RGB(0,0,255))";
        int x = 0, y = 0;
        if (blue && (std::sscanf(call.c_str(), "MoveTo(%d,%d)", &x, &y) == 2 ||
                     std::sscanf(call.c_str(), "LineTo(%d,%d)", &x, &y) == 2))
            ys.push_back(y);
    }
    ASSERT_EQ(ys.size(), 91u);
    EXPECT_GT(ys.front(), ys.back()) << "higher temperatures lie further up";
    EXPECT_EQ(ys[30], diag->m_YAchse.ValueToDevice(c.m_dTo)) << "200 °C is the 31st point";
    dlg->show();
    QApplication::processEvents();
    Keep(*dlg, "oberfltemp_dialog_einzelbelegung");

    // a change of a value clears the result
    SendMessage(dlg, WM_VRQ_VALUEEDITED, 0, ValueParam(&dlg->m_OberflTemp.m_Wdw.m_Schicht[3].m_Dicke));
    EXPECT_TRUE(GetWindowText(GetDlgItem(dlg, 1218)).IsEmpty());
    EXPECT_TRUE(dlg->GetDiagramPage()->isHidden());

    // "Über&nahme" posts 1 with the dialog id; the document takes the changed check
    SendMessage(dlg, WM_COMMAND, 1, 0);
    QApplication::processEvents();
    ASSERT_EQ(host.closes, (std::vector<std::pair<int, int>>{{1, 453}}));
    e.doc.SetModifiedFlag(false);
    e.doc.TakeOverOberflTemp(dlg->m_OberflTemp, 2);
    EXPECT_FALSE(e.doc.IsModified());
    EXPECT_NE(e.doc.OberflTemp(), dlg->m_OberflTemp);
    e.doc.TakeOverOberflTemp(dlg->m_OberflTemp, 1);
    EXPECT_TRUE(e.doc.IsModified());
    EXPECT_EQ(e.doc.OberflTemp(), dlg->m_OberflTemp);
    delete dlg;
}

TEST(CDlgOberFlTemp, LayerRows) {
    Example e("Einzelbelegung-Gaskessel.ov1");
    HandLayers(e.doc.OberflTemp());
    e.doc.OberflTemp().m_Wdw.m_Schicht[2].m_Name.SetValue("Calciumsilikat\t(Platte)");
    e.doc.OberflTemp().m_Wdw.m_Schicht[2].m_nTabelle = 1;
    e.doc.OberflTemp().m_Wdw.m_Schicht[2].m_Dicke.SetValue(0.02);
    FakeHost host;
    CDlgOberFlTemp *dlg = CDlgOberFlTemp::Open(e.doc, &host);
    // the material lists hold the table's materials with their numbers
    ASSERT_GT(dlg->GetCombo(1)->count(), 0);
    EXPECT_EQ(dlg->GetCombo(1)->count(), dlg->GetCombo(4)->count());

    // F6 on the value of row 2 switches λ to 1/D and back
    SCHICHT &L = dlg->m_OberflTemp.m_Wdw.m_Schicht[1];
    EXPECT_EQ(L.m_nWlzRechnen, 1);
    EXPECT_EQ(dlg->GetModeLabel(1)->text().toStdString(), "λ");
    SendMessage(dlg, WM_VRQ_INPUT, 1094, 0);
    EXPECT_EQ(L.m_nWlzRechnen, 0);
    EXPECT_EQ(dlg->GetModeLabel(1)->text().toStdString(), "(1/Δ)"); // the symbol font's Delta
    EXPECT_NE(std::find(dlg->GetValues().begin(), dlg->GetValues().end(), &L.m_Wdw), dlg->GetValues().end());
    EXPECT_EQ(std::find(dlg->GetValues().begin(), dlg->GetValues().end(), &L.m_Wlz), dlg->GetValues().end());
    SendMessage(dlg, WM_VRQ_INPUT, 1094, 0);
    EXPECT_EQ(L.m_nWlzRechnen, 1);
    EXPECT_EQ(dlg->GetModeLabel(1)->text().toStdString(), "λ");
    // the legend of the two kinds of value with their units (a conductivity is per metre)
    auto legend = [dlg](int id) {
        for (QLabel *l : dlg->findChildren<QLabel *>())
            if (GetDlgCtrlID(l) == id)
                return l->text().toStdString();
        return std::string("<none>");
    };
    EXPECT_EQ(legend(1649), "Wärmeleitzahl [W/(mK)]");
    EXPECT_EQ(legend(1253), "Wärmedurchlasswiderstand [m²K/W]");

    // a material name with a tab is kept whole while the list shows the part before it
    EXPECT_EQ(dlg->GetCombo(2)->currentText().toStdString(), "Calciumsilikat");
    dlg->ExchangeValues(true);
    EXPECT_EQ(dlg->m_OberflTemp.m_Wdw.m_Schicht[2].m_Name.GetValue(), "Calciumsilikat\t(Platte)");

    // no material in row 4: the layer is emptied and its fields disabled
    dlg->GetCombo(3)->SetCurSel(-1);
    dlg->OnLayerMaterialChanged(3);
    EXPECT_DOUBLE_EQ(dlg->m_OberflTemp.m_Wdw.m_Schicht[3].m_Dicke.GetValue(), 0.0);
    EXPECT_TRUE(dlg->m_OberflTemp.m_Wdw.m_Schicht[3].m_Name.GetValue().IsEmpty());
    EXPECT_FALSE(dlg->GetValueEdit(3)->isEnabled());
    EXPECT_FALSE(dlg->GetThicknessEdit(3)->isEnabled());

    // a material from the list in row 5: taken from the table, value read-only
    dlg->GetCombo(4)->SetCurSel(0);
    dlg->GetThicknessEdit(4)->setText("0.1");
    dlg->GetThicknessEdit(4)->setModified(true);
    dlg->OnLayerMaterialChanged(4);
    const SCHICHT &M = dlg->m_OberflTemp.m_Wdw.m_Schicht[4];
    EXPECT_EQ(ToQString(M.m_Name.GetValue()).section('\t', 0, 0).trimmed(), dlg->GetCombo(4)->itemText(0));
    EXPECT_TRUE(dlg->GetValueEdit(4)->isReadOnly() || dlg->GetValueEdit(4)->focusPolicy() == Qt::NoFocus);

    // Abbruch posts 2 with the dialog id
    SendMessage(dlg, WM_COMMAND, 2, 0);
    QApplication::processEvents();
    EXPECT_EQ(host.closes, (std::vector<std::pair<int, int>>{{2, 453}}));
    delete dlg;
}

TEST(CDlgOberFlTemp, WithoutSectionsNothingIsDetermined) {
    DbTestFolder folder;
    DocumentTestEnv env;
    COrvalinDoc doc;
    FakeHost host;
    CDlgOberFlTemp *dlg = CDlgOberFlTemp::Open(doc, &host);
    EXPECT_EQ(dlg->GetCombo(0)->count(), 0);
    const double before = dlg->m_OberflTemp.m_dTo;
    SendMessage(dlg, WM_COMMAND, 1631, 0);
    EXPECT_DOUBLE_EQ(dlg->m_OberflTemp.m_dTo, before);
    EXPECT_TRUE(GetWindowText(GetDlgItem(dlg, 1218)).IsEmpty());
    delete dlg;
}

TEST(CDlgOberFlTemp, ExampleProjects) {
    for (const char *file : {"Einzelbelegung-Gaskessel.ov1", "Mehrfachbelegung-3-Feuerstaetten.ov3"}) {
        SCOPED_TRACE(file);
        ScreenSize screen;
        Example e(file);
        HandLayers(e.doc.OberflTemp());
        FakeHost host;
        CDlgOberFlTemp *dlg = CDlgOberFlTemp::Open(e.doc, &host);
        CMyComboBox *sections = dlg->GetCombo(0);
        ASSERT_GT(sections->count(), 0);
        sections->SetCurSel(sections->count() - 1);
        dlg->OnSectionChanged();
        dlg->OnDetermine();
        // the multiple-occupancy sections' records of this hand-made run carry no gas data
        // for the check, so only the single-occupancy example shows a temperature
        if (!e.doc.IsMehrfach()) {
            EXPECT_FALSE(GetWindowText(GetDlgItem(dlg, 1218)).IsEmpty());
        }
        dlg->show();
        QApplication::processEvents();
        Keep(*dlg, std::string("oberfltemp_dialog_example_") + file);
        delete dlg;
    }
}

// A shared chimney's check takes a section's values from its record of the operating state the
// temperature condition is judged on, also where the make-up kept a secondary-air device from
// single occupancy: the device plays no part in a shared chimney (the shipped example comes
// calculated, with its records and the index of that state).
TEST(CDlgOberFlTemp, ASharedChimneyTakesTheStateOfItsTemperatureConditionWithADeviceKept) {
    ShippedDataFolder folder;
    DocumentTestEnv env;
    theDatenbank.OpenAll();
    COrvalinDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(
        (fs::path(ORV_SOURCE_DIR) / "examples" / "Mehrfachbelegung-3-Feuerstaetten.ov3").c_str()));
    COrvalinDoc::CScope scope{doc};
    const int state = doc.MFFall()[6];
    CRohr &section = *doc.Schorn().GetAt(doc.Schorn().GetSize() - 1);
    ASSERT_GT(state, 0);
    ASSERT_NE(section.GetRechnenV(state), nullptr);
    ASSERT_NE(section.GetRechnenV(state)->m_Te.GetValue(), section.GetRechnenV(0)->m_Te.GetValue())
        << "the state must be told apart from the first record";
    FakeHost host;
    for (int device : {0, 1}) {
        SCOPED_TRACE(device);
        doc.AufBauE().m_Nebenluft.SetValue(device);
        CDlgOberFlTemp *dlg = CDlgOberFlTemp::Open(doc, &host);
        CMyComboBox *sections = dlg->GetCombo(0);
        ASSERT_EQ(sections->count(), doc.Verb().GetSize() + doc.Schorn().GetSize());
        sections->SetCurSel(sections->count() - 1);
        dlg->OnSectionChanged();
        EXPECT_EQ(dlg->m_OberflTemp.m_dTe, section.GetRechnenV(state)->m_Te.GetValue());
        EXPECT_EQ(dlg->m_OberflTemp.m_dAlphaI, section.GetRechnenV(state)->m_AlphaI.GetValue());
        delete dlg;
    }
    theDatenbank.CloseAll();
}

// A single project with a secondary-air device is judged on its run with the device open: the
// check takes a section's values from that record, the one the verdict names, not the first.
TEST(CDlgOberFlTemp, ASingleProjectWithADeviceTakesTheRunTheVerdictJudges) {
    ShippedDataFolder folder;
    DocumentTestEnv env;
    theDatenbank.OpenAll();
    theDatenbank.BRST->LoadFuelTable(0);
    COrvalinDoc doc;
    ASSERT_TRUE(
        doc.OnOpenDocument((fs::path(ORV_SOURCE_DIR) / "examples" / "Einzelbelegung-Gaskessel.ov1").c_str()));
    COrvalinDoc::CScope scope{doc};
    CAufBauE &a = doc.AufBauE();
    a.m_Nebenluft.SetValue(1);
    a.m_NebenluftOrt.SetValue(4);
    doc.BuildSingleStructure();
    CNebenLuft &nl = doc.NebenLuft();
    nl.m_NLGruppe.SetValue(2);
    nl.OnValueEdited(&nl.m_NLGruppe);
    nl.SetOwnerStatus(VRQ_OK);
    ASSERT_TRUE(CInputCheck::CheckInputs(doc));
    CSingleCalcData data;
    CSingleCalculation(doc, data).CalculateSingle();
    ASSERT_TRUE(doc.IsCalculated());
    const int judged = doc.SKopf().MainResultIndex();
    ASSERT_GT(judged, 0);
    ASSERT_TRUE(doc.SKopf().m_Ergebnisse.GetAt(judged)->m_Lastfall & LF_NEBENLUFT);
    CRohr &section = *doc.Schorn().GetAt(doc.Schorn().GetSize() - 1);
    ASSERT_NE(section.GetRechnenV(judged)->m_Te.GetValue(), section.GetRechnenV(0)->m_Te.GetValue())
        << "the judged run must be told apart from the first record";
    FakeHost host;
    CDlgOberFlTemp *dlg = CDlgOberFlTemp::Open(doc, &host);
    CMyComboBox *sections = dlg->GetCombo(0);
    sections->SetCurSel(sections->count() - 1);
    dlg->OnSectionChanged();
    EXPECT_EQ(dlg->m_OberflTemp.m_dTe, section.GetRechnenV(judged)->m_Te.GetValue());
    EXPECT_EQ(dlg->m_OberflTemp.m_dAlphaI, section.GetRechnenV(judged)->m_AlphaI.GetValue());
    delete dlg;
    theDatenbank.CloseAll();
}

// "&Drucken" and "&Vorschau" run the report with the page's own remark in the document and
// put the project's back afterwards; "&Formular" opens the margins of the report's form.
TEST(CDlgOberFlTemp, ReportButtonsPrintThePagesRemarkAndKeepTheProjects) {
    Example e("Einzelbelegung-Gaskessel.ov1");
    e.doc.SetBemerkung("Bemerkung des Projekts");
    FakeHost host;
    CDlgOberFlTemp *dlg = CDlgOberFlTemp::Open(e.doc, &host);
    dlg->m_OberflTemp.m_strBemerkung = "Bemerkung der Prüfung";
    struct Call {
        int mode;
        std::string remark;
    };
    std::vector<Call> calls;
    const auto savedReport = CDlgOberFlTemp::ReportHook();
    const auto savedForm = CDlgOberFlTemp::FormHook();
    CDlgOberFlTemp::ReportHook() = [&](QWidget *, int mode, COrvalinDoc &doc, const COberflTemp &) {
        calls.push_back({mode, doc.GetBemerkung().str()});
    };
    std::vector<std::string> forms;
    CDlgOberFlTemp::FormHook() = [&](QWidget *, const CString &file) { forms.push_back(file.str()); };
    SendMessage(dlg, WM_COMMAND, 1632, 0);
    SendMessage(dlg, WM_COMMAND, 1634, 0);
    SendMessage(dlg, WM_COMMAND, 1635, 0);
    theApp.WriteProfileString("LuL", "Formular1_OFT", "/formulare/oft.LST");
    SendMessage(dlg, WM_COMMAND, 1635, 0);
    CDlgOberFlTemp::ReportHook() = savedReport;
    CDlgOberFlTemp::FormHook() = savedForm;
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].mode, -1);
    EXPECT_EQ(calls[1].mode, 5);
    for (const Call &c : calls)
        EXPECT_EQ(c.remark, "Bemerkung der Prüfung");
    EXPECT_EQ(e.doc.GetBemerkung(), CString("Bemerkung des Projekts"));
    EXPECT_EQ(forms, (std::vector<std::string>{"orv_OFT.LST", "/formulare/oft.LST"}));
    delete dlg;
}
