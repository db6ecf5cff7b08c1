#include "calc/AutomatedCalculation.h"

#include "calc/CInputCheck.h"
#include "calc/CMultiCalculation.h"
#include "calc/CSingleCalculation.h"
#include "calc/CalcCommand.h"
#include "document/CAutomatedRun.h"
#include "document/COrvalinDoc.h"
#include "model/CalcContext.h"

void CalculateAutomated(COrvalinDoc &doc) {
    if (IsCalculationRunning())
        return;
    COrvalinDoc::CScope scope(doc);
    doc.RederiveBeforeCalculation();
    if (!CInputCheck::CheckInputs(doc)) {
        doc.SetBerechnet(false);
        return;
    }
    CCalcRunScope running;
    doc.SetCalcAbort(0);
    try {
        if (doc.IsMehrfach()) {
            // a shared chimney is calculated as the user would see it, without a window
            CMultiCalculation(doc).CalculateMulti();
        } else {
            CSingleCalcData data;
            data.stopAtFirstMet = true;
            CSingleCalculation(doc, data).CalculateSingle();
        }
    } catch (int code) {
        CCalcCommand::HandleFailureCode(doc, code);
    }
}

void RegisterAutomatedCalculation() {
    CSingleCalculation::Install();
    CMultiCalculation::Install();
    orv::autorun::SetCalculator(&CalculateAutomated);
}
