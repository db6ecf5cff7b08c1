#include "calc/CalcCommand.h"

#include "calc/CInputCheck.h"
#include "calc/CSingleCalculation.h"
#include "document/COrvalinDoc.h"
#include "model/CRechnen.h"
#include "model/CalcContext.h"
#include "platform/ui/UiHooks.h"
#include "resources/StringTable.h"
#include "settings/COrvalinApp.h"
#include "values/BrstTabelle.h"
#include "values/ProgramGlobals.h"

namespace {
CCalcCommand::Driver g_driver;
CCalcCommand::Driver g_multiDriver;

void DefaultDriver(COrvalinDoc &doc) {
    if (doc.IsMehrfach()) {
        if (g_multiDriver)
            g_multiDriver(doc);
        return;
    }
    CSingleCalcData data;
    CSingleCalculation(doc, data).CalculateSingle();
}
} // namespace

bool CCalcCommand::IsRunning() {
    return IsCalculationRunning();
}

void CCalcCommand::SetDriver(Driver driver) {
    g_driver = std::move(driver);
}

void CCalcCommand::SetMultiDriver(Driver driver) {
    g_multiDriver = std::move(driver);
}

namespace {

// Without the fuel table (a table of the database could not be opened at start-up) every
// coefficient of the gases reads 0: a run would only search in vain and then blame the
// input. The user is told the cause instead, once, before anything runs.
bool FuelTableLoaded() {
    if (g_BrstLetzterIndex >= 0)
        return true;
    AfxMessageBox(29106u, MB_OK | MB_ICONSTOP);
    return false;
}

} // namespace

void CCalcCommand::HandleFailureCode(COrvalinDoc &doc, int code) {
    doc.SetBerechnet(false);
    g_BerechnungAktuell = 0;
    doc.SetOptimierung(false);
    doc.SetCalcAbort(0);
    if (code == 1) {
        // the message names what the component could not solve, when it said so
        AfxMessageBox(TakeKeineLoesungMessage(), MB_OK);
    }
}

bool CCalcCommand::OnCalculate(COrvalinDoc &doc) {
    // the check, the snapshot and the driver ask the project that is calculated, also when
    // another one is the active project
    COrvalinDoc::CScope scope(doc);
    // The run pumps messages: a calculate arriving meanwhile must not start a second one.
    if (IsCalculationRunning())
        return false;
    // the whole command is one run: the snapshot, the check, the undo copies and the driver
    // read the settings and the tables as they are now
    CCalcRunContext run;
    // The fan page that asked for this calculation has been left: the run shows it no more,
    // and whatever becomes of the run, the next calculation shows it again.
    struct CFanPageAnsweredScope {
        COrvalinDoc &doc;
        ~CFanPageAnsweredScope() { doc.SetFanPageAnswered(false); }
    } fanPage{doc};
    // an open input page hands its values over first
    doc.ClosePagesOfViews(1, -1);
    if (doc.IsCalculated())
        return false;
    // The input is kept before anything can go wrong, also when the check then stops.
    doc.WriteTempSnapshot();
    if (!FuelTableLoaded())
        return false;
    doc.RederiveBeforeCalculation();
    if (!CInputCheck::CheckInputs(doc))
        return false;
    const bool first = doc.PrepareCalculationUndo();
    doc.SetErgebnisWahl(-1);
    // the air-flue method of the standard is new: the user is told until the box is ticked
    if (doc.AufBauE().IsRoomSealed() && theApp.GetProfileInt("GLOBAL", "LASInfo", 0) == 0)
        if (IDocumentDialogs *dialogs = DocumentDialogs())
            dialogs->ShowNotice(10884, 10885, "GLOBAL", "LASInfo");
    bool failed = false;
    {
        CCalcRunScope running;
        doc.SetCalcAbort(0);
        try {
            if (g_driver)
                g_driver(doc);
            else
                DefaultDriver(doc);
        } catch (int code) {
            // Both occupancies: a component that finds no finite result throws 1.
            HandleFailureCode(doc, code);
            failed = true;
        }
    }
    // the room-air network follows the flows of the run
    if (doc.AufRaum().m_ZuluftArt.GetValue() == 1)
        if (CLVRaum *root = doc.LuftVerbund().GetRoot())
            root->CalcVerbLuftTree();
    // A failed run leaves the previous calculated state where it was: the undo history keeps
    // only calculated states.
    if (failed || !doc.IsCalculated()) {
        doc.UpdateAllViews(HINT_CALCULATED);
        return true;
    }
    try {
        doc.FinishCalculationUndo(first);
    } catch (...) {
        // a project that cannot be copied into the history shows no result as calculated
        doc.SetBerechnet(false);
        doc.UpdateAllViews(HINT_CALCULATED);
        throw;
    }
    return true;
}

namespace {

bool SameCrossSection(const CRohr &a, const CRohr &b) {
    if (a.m_QForm.GetValue() != b.m_QForm.GetValue())
        return false;
    return a.m_Dh.GetValue() == b.m_Dh.GetValue();
}

} // namespace

bool CCalcCommand::OnOptimiseCrossSection(COrvalinDoc &doc, const std::function<void()> &beforeRun) {
    COrvalinDoc::CScope scope(doc);
    if (IsCalculationRunning())
        return false;
    doc.ClosePagesOfViews(1, -1);
    if (!FuelTableLoaded())
        return false;
    const CAufBauE &a = doc.AufBauE();
    const int yPiece = a.m_Hosenstueck.GetValue();
    std::vector<CRohr *> sections;
    if (!doc.IsMehrfach() && a.m_Druck.GetValue() != 0 && yPiece != 2)
        for (int i = yPiece == 1 ? 1 : 0; i < doc.Verb().GetSize(); ++i)
            sections.push_back(doc.Verb().GetAt(i));
    for (int i = yPiece == 2 ? 1 : 0; i < doc.Schorn().GetSize(); ++i)
        sections.push_back(doc.Schorn().GetAt(i));
    for (size_t i = 0; i + 1 < sections.size(); ++i) {
        if (SameCrossSection(*sections[i], *sections[i + 1]))
            continue;
        if (AfxMessageBox(10375u, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return false;
        break;
    }
    // the variant of the fourth Y-piece choice keeps its lowest section apart
    const int ref = yPiece == 2 && a.m_HosenNorm.GetValue() == 0 ? 1 : 0;
    if (const CSchorn *s = doc.Schorn().GetAtOrNull(ref)) {
        COrvalinDoc::CQuerschnittMF &start = doc.LetzterQuerschnittMF();
        start.shape = s->m_QForm.GetValue();
        start.d = s->m_Dh.GetValue();
        start.w1 = s->m_Weite1.GetValue();
        start.w2 = s->m_Weite2.GetValue();
    }
    if (beforeRun)
        beforeRun();
    doc.SetUndoSichern(false);
    doc.SetOptimierung(true);
    doc.SetBerechnet(false);
    return OnCalculate(doc);
}

bool CCalcCommand::OnHosenstueckPosition(COrvalinDoc &doc) {
    COrvalinDoc::CScope scope(doc);
    if (IsCalculationRunning())
        return false;
    doc.SetSplitWahl1(0);
    doc.ChooseSplitSection(1, doc.AufBauE().m_Hosenstueck.GetValue() == 1 ? 0 : 1, 0);
    if (!doc.GetSplitWahl1())
        return false;
    doc.SetBerechnet(false);
    return OnCalculate(doc);
}
