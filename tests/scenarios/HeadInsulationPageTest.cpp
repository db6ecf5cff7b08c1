// The chimney head's insulation where only the lowest chimney section stands partly outdoors:
// the head's insulation counts then, for the parts outdoors of every section. A hand-made
// project whose head insulation holds a resistance that is no number: Strg+E calculates
// nothing, says so, and opens the head at its insulation page with the resistance marked, as
// the page that holds it. Its twin, a sound resistance, calculates without a word.

#include "Scenario567Support.h"

#include <cmath>
#include <limits>

#include "components/CSKopf.h"
#include "components/CSchorn.h"
#include "model/CVRQBase.h"
#include "pages/CDlgSKopf.h"

namespace HeadInsulationPageTest {

using namespace s567;

namespace {

// The shipped single example with its lowest section 40 % outdoors (the rest in the
// installation room), the section below the head indoors, and the head insulated outdoors with
// the resistance given, its pages left complete; not calculated, saved as the user's project.
std::string Project(const ProgramFolder &folder, double resistance) {
    COrvalinDoc doc;
    EXPECT_TRUE(doc.OnOpenDocument((kExamples + "Einzelbelegung-Gaskessel.ov1").c_str()));
    EXPECT_EQ(doc.Schorn().GetSize(), 2);
    CSchorn &lowest = *doc.Schorn().GetAt(0);
    EXPECT_NE(static_cast<CModul *>(&lowest), doc.SKopf().GetBranch()) << "the lowest section is the head's";
    lowest.m_AnteilFrei.SetValue(40.0);
    lowest.m_AnteilRaum.SetValue(60.0);
    lowest.UpdateZoneLengths();
    const CSchorn &top = *doc.Schorn().GetAt(1);
    EXPECT_EQ(top.m_AnteilFrei.GetValue(), 0.0);
    CSKopf &head = doc.SKopf();
    head.m_DaemmArt.SetValue(1);
    head.m_Wdw.SetValue(resistance);
    head.m_Wdw.SetState(WS_EINGABE);
    head.SetOwnerStatus(VRQ_OK);
    doc.SetBerechnet(false);
    const std::string path = folder.File("Kopfdaemmung.ov1");
    EXPECT_TRUE(doc.DoSave(path.c_str()));
    return path;
}

} // namespace

TEST(HeadInsulationPage, CtrlEOpensTheInsulationPageWhenOnlyTheLowestSectionStandsOutdoors) {
    for (const bool bad : {true, false}) {
        SCOPED_TRACE(bad ? "resistance no number" : "resistance 0.1");
        ProgramFolder folder;
        Program app({Project(folder, bad ? std::numeric_limits<double>::quiet_NaN() : 0.1)});
        ASSERT_TRUE(app.ok);
        COrvalinDoc &doc = *app.Doc();
        app.PressCtrl(Qt::Key_E);
        QTest::qWait(100);
        Pump();
        if (!bad) {
            EXPECT_TRUE(doc.IsCalculated());
            for (const auto &b : folder.recorder.boxes)
                ADD_FAILURE() << b.text.c_str();
            continue;
        }
        EXPECT_FALSE(doc.IsCalculated());
        ASSERT_EQ(folder.recorder.boxes.size(), 1u);
        EXPECT_EQ(folder.recorder.boxes.back().text, "Eingabe fehlerhaft oder unvollständig.");
        COrvMasterDLG *master = app.View()->MasterDialog();
        ASSERT_NE(master, nullptr);
        ASSERT_TRUE(master->isVisible());
        orvui::COrvDialog *shown = ShownPage(*master);
        Keep(master, "head_insulation_lowest_section_outdoors.png");
        auto *page = dynamic_cast<orvui::CDlgSKopf *>(shown);
        ASSERT_NE(page, nullptr) << (shown ? typeid(*shown).name() : "none");
        EXPECT_TRUE(Red(GetDlgItem(page, 1105)));
        EXPECT_TRUE(std::isnan(doc.SKopf().m_Wdw.GetValue()));
        EXPECT_EQ(doc.SKopf().m_DaemmArt.GetValue(), 1);
    }
}

} // namespace HeadInsulationPageTest
