#include "calc/AutomatedCalculation.h"

#include "calc/CInputCheck.h"
#include "calc/CSingleCalculation.h"
#include "calc/CalcCommand.h"
#include "document/CAutomatedRun.h"
#include "document/COrvalinDoc.h"
#include "model/CalcContext.h"

void CalculateAutomated(COrvalinDoc &doc) {
    if (IsCalculationRunning())
        return;
    COrvalinDoc::CScope scope(doc);
    // The requests describe one appliance on one chimney; a shared chimney has no automated
    // driver, so it stays uncalculated and is answered as such.
    if (doc.m_bMehrfach) {
        doc.m_bBerechnet = 0;
        return;
    }
    if (!CInputCheck::CheckInputs(doc)) {
        doc.m_bBerechnet = 0;
        return;
    }
    CCalcRunScope running;
    doc.m_nAbbruch = 0;
    try {
        CSingleCalcData data;
        data.stopAtFirstMet = true;
        CSingleCalculation(doc, data).CalculateSingle();
    } catch (int code) {
        CCalcCommand::HandleFailureCode(doc, code);
    }
}

void RegisterAutomatedCalculation() {
    CSingleCalculation::Install();
    orv::autorun::SetCalculator(&CalculateAutomated);
}
