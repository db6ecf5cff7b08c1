#include "calc/CalcCommand.h"

#include "calc/CInputCheck.h"
#include "calc/CSingleCalculation.h"
#include "document/COrvalinDoc.h"
#include "model/CalcContext.h"
#include "platform/ui/UiHooks.h"
#include "values/ProgramGlobals.h"

namespace {
CCalcCommand::Driver g_driver;
CCalcCommand::Driver g_multiDriver;

void DefaultDriver(COrvalinDoc &doc) {
    if (doc.m_bMehrfach) {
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

void CCalcCommand::HandleFailureCode(COrvalinDoc &doc, int code) {
    doc.m_bBerechnet = 0;
    g_BerechnungAktuell = 0;
    doc.m_bOptimierung = 0;
    doc.m_nAbbruch = 0;
    if (code == 1)
        AfxMessageBox(10876u, MB_OK);
}

bool CCalcCommand::OnCalculate(COrvalinDoc &doc) {
    // The run pumps messages: a calculate arriving meanwhile must not start a second one.
    if (IsCalculationRunning())
        return false;
    if (doc.IsCalculated())
        return false;
    // The input is kept before anything can go wrong, also when the check then stops.
    doc.WriteTempSnapshot();
    if (!CInputCheck::CheckInputs(doc))
        return false;
    const bool first = doc.PrepareCalculationUndo();
    doc.m_nErgebnisWahl = -1;
    bool failed = false;
    {
        CCalcRunScope running;
        doc.m_nAbbruch = 0;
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
    // A failed run leaves the previous calculated state where it was: the undo history keeps
    // only calculated states.
    if (failed || !doc.IsCalculated()) {
        doc.UpdateAllViews(HINT_CALCULATED);
        return true;
    }
    doc.FinishCalculationUndo(first);
    return true;
}
