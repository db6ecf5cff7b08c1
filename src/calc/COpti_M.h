#pragma once
// The measures of a shared chimney: which are offered after a calculation, for the whole
// installation and for each heat generator of every occupancy, and how the chosen ones change
// the project. The decision itself works on gathered values (COptiMEvaluation); this class
// gathers them from the document and applies what the user chose.

#include "calc/COpti.h"
#include "calc/COptiMEvaluation.h"

class CErgebnis_MF;

// Indices of the flags in COptiMEvaluation (0-based).
enum : int {
    OPTIM_G_QUERSCHNITT = 0, // "Querschnitt optimieren"
    OPTIM_G_SANIERUNG,       // "Sanierung durchführen"
    OPTIM_G_BAUWECHSEL,      // "Andere Bauart Schornstein / Isolierung Einsatzrohr"
    OPTIM_G_AUFSATZ,         // "Aufsatz"
    OPTIM_G_SAUGER,          // "Rauchsauger"
    OPTIM_M_KLAPPE = 0,      // matrix "Abgasklappe"
    OPTIM_M_VERBISO,         // matrix "Isolierung Verbindungsstück"
    OPTIM_M_QUERSCHNITT,     // matrix "Querschnittsanpassung Verbindungsstück"
    OPTIM_M_HOEHE,           // matrix "wirksame Höhe Verbindungsstück"
    OPTIM_T_FEUCHT = 0,      // "Feuchte Betriebsweise"
    OPTIM_T_VERBISO,         // "Isolierung Verbindungsstück"
    OPTIM_T_KALTFREI,        // "Isolierung Kaltbereich und Freien"
    OPTIM_T_BAUWECHSEL,      // "Andere Bauart Schornstein / Isolierung Einsatzrohr"
    OPTIM_T_SANIERUNG,       // "Sanierung durchführen"
    OPTIM_V_QUERSCHNITT = 0, // "Querschnitt optimieren"
    OPTIM_V_SANIERUNG,       // "Sanierung durchführen"
    OPTIM_V_SAUGER,          // "Rauchsauger"
};

class COpti_M : public COpti {
public:
    // The matrices at the configured size of a make-up; every flag not offered.
    COpti_M();

    void ResetFlags();
    void CopyFrom(const COpti_M &other);
    bool operator==(const COpti_M &other) const;
    bool operator!=(const COpti_M &other) const { return !(*this == other); }

    // The offer after a calculation, from the head's result of the document.
    void Evaluate(COrvalinDoc &doc) override;
    // The chosen measures applied to the document (general flag 1 and velocity flag 1 are the
    // caller's: the cross-section optimisation).
    void Apply() override;
    // The fan measure chosen on the pressure or the velocity page.
    bool FanChosen() const;
    // The cross-section optimisation chosen on the pressure or the velocity page.
    bool OptimisationChosen() const;

    // The values the decision reads, from the document and its result record.
    static COptiMInput GatherInput(COrvalinDoc &doc);
    // The document's measures object (made when it has none) and the one it has (null: none).
    static COpti_M &OfDocument(COrvalinDoc &doc);
    static COpti_M *FindOfDocument(const COrvalinDoc &doc);

    COptiMEvaluation m_Eval;
};
